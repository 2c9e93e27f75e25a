#pragma once
// A camera: its eye is the object's transform (position, rotation; +Z looks ahead), with a
// vertical field of view or an orthographic half height, clip planes and the pixel size of the
// screen it draws to (the device screen unless set, or its target texture's size). It turns
// screen pixels (origin at the bottom left) into rays for ray casts and world points into
// screen pixels. A camera with a target texture draws into that texture (a raw image shows
// it) instead of onto the screen; what it does not cover shows its background colour.
#include "platform/engine/Component.h"
#include "platform/math/Math.h"
#include "platform/media/Assets.h"
#include "platform/physics/Ray.h"

namespace platform {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float depth = 0;
    int cullingMask = ~0;
    // Target size in pixels; 0 follows the device screen.
    int targetWidth = 0;
    int targetHeight = 0;
    TexturePtr targetTexture;
    Color backgroundColor = Color::FromBytes(49, 77, 121);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Pixels (x right, y up, from the bottom left) to a ray from the near plane.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ScreenPointToRay(const Vector2& screenPoint) const { return ScreenPointToRay(Vector3(screenPoint, 0)); }
    // Viewport (0..1 across the view) to a ray.
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    // World point to pixels; z is the distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // Pixels plus a distance in front of the camera (z) to a world point.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
};

}  // namespace platform
