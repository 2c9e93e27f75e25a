/*
 * Computes world placement on demand from the local position, rotation and scale, and turns
 * world-space writes back into local values. The hierarchy itself lives in the owning GameObject,
 * so parent and child queries go through owner_ and return the Transform of the object found.
 * World reads climb the parent chain with nothing cached, so their cost grows with depth and a
 * change to an ancestor shows at the next read.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"

namespace platform {

Transform* Transform::parent() const {
    return owner_->parent() ? &owner_->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    owner_->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::GetChild(int index) const {
    GameObject* g = owner_->GetChild(index);
    return g ? &g->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* g = owner_->FindChild(path);
    return g ? &g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    const GameObject* p = owner_->parent();
    // A root object reads as 0, the same as a first child.
    if (!p) return 0;
    for (int i = 0; i < p->childCount(); ++i)
        if (p->GetChild(i) == owner_) return i;
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* p = owner_->parent();
    if (!p) return;
    auto& v = p->children_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& u) { return u.get() == owner_; });
    if (it == v.end()) return;
    auto self = std::move(*it);
    v.erase(it);
    // The index counts places after the object has been taken out: with children A, B, C, moving A
    // to 1 gives B, A, C. The clamp puts a negative index first and a too large one last, which
    // SetAsLastSibling relies on when it passes the full child count.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() {
    if (owner_->parent()) SetSiblingIndex(owner_->parent()->childCount());
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Matrices act from right to left: scale first, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    Transform* p = parent();
    // Goes through the parent's matrix, not this object's own, because localPosition is already
    // expressed in the parent's space.
    return p ? Vector3(p->localToWorldMatrix() * Vector4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    Transform* p = parent();
    localPosition = p ? Vector3(p->worldToLocalMatrix() * Vector4(world, 1.0f)) : world;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation) : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    Transform* p = parent();
    localRotation = p ? glm::normalize(glm::inverse(p->rotation()) * world) : world;
}

Vector3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(math::Euler(d)); }
Vector3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& d) { localRotation = math::Euler(d); }

// Multiplies the scales axis by axis and ignores rotation, so under a rotated parent with uneven
// scale it only approximates what localToWorldMatrix does.
Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale : localScale;
}

Vector3 Transform::forward() const { return rotation() * math::Forward(); }
Vector3 Transform::right() const { return rotation() * math::Right(); }
Vector3 Transform::up() const { return rotation() * math::Up(); }

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vector3& euler, bool worldSpace) {
    Quaternion q = math::Euler(euler);
    if (worldSpace)
        SetRotation(glm::normalize(q * rotation()));
    else
        localRotation = glm::normalize(localRotation * q);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = math::AngleAxis(degrees, axis);
    // Swings the offset from the point, then turns the object by the same amount: 90 degrees about
    // Y around the origin takes (1, 0, 0) to (0, 0, -1).
    SetPosition(point + q * (position() - point));
    SetRotation(glm::normalize(q * rotation()));
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    SetRotation(math::LookRotation(target - position(), up));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

}  // namespace platform
