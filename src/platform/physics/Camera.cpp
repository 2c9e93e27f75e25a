/*
 * Converts points between pixels, the 0 to 1 viewport and the world, for orthographic and
 * perspective cameras looking along their local +Z axis. Each conversion goes through camera-local
 * space, using the transform's position and rotation, or the origin and no rotation without a game
 * object. The pixel size feeds aspect() and so the horizontal extent of each view.
 */
#include "platform/physics/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Screen.h"

namespace platform {

// An explicit target size wins, then the texture, then the screen. Width and height fall back
// separately.
int Camera::pixelWidth() const {
    if (targetWidth > 0) return targetWidth;
    return targetTexture && targetTexture->width > 0 ? targetTexture->width : Screen::width();
}
int Camera::pixelHeight() const {
    if (targetHeight > 0) return targetHeight;
    return targetTexture && targetTexture->height > 0 ? targetTexture->height : Screen::height();
}
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight())); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    float x = v.x * 2.0f - 1.0f, y = v.y * 2.0f - 1.0f;
    Vector3 pos = gameObject() ? transform().position() : Vector3(0);
    Quaternion rot = gameObject() ? transform().rotation() : math::Identity();
    if (orthographic) {
        // orthographicSize is half the view height: with size 5 and aspect 2, viewport (1, 1) lies
        // at local x 10, y 5.
        Vector3 local(x * orthographicSize * aspect(), y * orthographicSize, nearClipPlane);
        return Ray(pos + rot * local, rot * Vector3(0, 0, 1));
    }
    float tanHalf = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
    // Local z is 1, so multiplying by nearClipPlane puts the ray's origin on the near plane.
    Vector3 dir(x * tanHalf * aspect(), y * tanHalf, 1.0f);
    return Ray(pos + rot * (dir * nearClipPlane), rot * dir);
}

Ray Camera::ScreenPointToRay(const Vector3& p) const {
    return ViewportPointToRay(Vector3(p.x / static_cast<float>(std::max(1, pixelWidth())),
                                      p.y / static_cast<float>(std::max(1, pixelHeight())), 0));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 pos = gameObject() ? transform().position() : Vector3(0);
    Quaternion rot = gameObject() ? transform().rotation() : math::Identity();
    Vector3 local = glm::inverse(rot) * (world - pos);
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return {(local.x / w + 1) * 0.5f, (local.y / h + 1) * 0.5f, local.z};
    }
    float tanHalf = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
    // Avoids dividing by zero in the camera's own plane. The returned z stays unclamped, and is
    // negative behind the camera.
    float z = std::fabs(local.z) > 1e-9f ? local.z : 1e-9f;
    return {(local.x / (z * tanHalf * aspect()) + 1) * 0.5f, (local.y / (z * tanHalf) + 1) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

// Inverse of WorldToScreenPoint; p.z is depth along the view axis, not distance. At 200 by 100
// pixels and a 90 degree field of view, (125, 50, 4) gives x 0.25 and local (2, 0, 4).
Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const {
    float x = p.x / static_cast<float>(std::max(1, pixelWidth())) * 2 - 1;
    float y = p.y / static_cast<float>(std::max(1, pixelHeight())) * 2 - 1;
    Vector3 pos = gameObject() ? transform().position() : Vector3(0);
    Quaternion rot = gameObject() ? transform().rotation() : math::Identity();
    Vector3 local;
    if (orthographic) {
        local = {x * orthographicSize * aspect(), y * orthographicSize, p.z};
    } else {
        float tanHalf = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
        local = {x * tanHalf * aspect() * p.z, y * tanHalf * p.z, p.z};
    }
    return pos + rot * local;
}

// Searches on every call and returns the first usable match, or null when there is none.
Camera* Camera::main() {
    for (GameObject* g : GameObject::FindGameObjectsWithTag("MainCamera")) {
        if (!g->activeInHierarchy()) continue;
        for (Camera* c : g->GetComponents<Camera>())
            if (c->IsAlive() && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

}  // namespace platform
