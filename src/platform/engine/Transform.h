/*
 * Holds an object's local placement in public fields and derives world values from them through
 * the parent chain. No world value is stored, so callers may write the local fields directly
 * without any update call. Positions, rotations and angles without "local" in their name are in
 * world space, while Translate and Rotate follow the object's own axes unless told otherwise.
 */
#pragma once
// Placement of a scene object: local position, rotation and scale under its parent.
#include <glm/mat4x4.hpp>
#include <string_view>

#include "platform/math/Math.h"

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    // Not copyable, since a Transform belongs to one owner and is handed out by address.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition{0, 0, 0};
    // The constructor takes w first, so this is the identity rotation.
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Direct child by name; "a/b" walks down a path. Inactive children included.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldTarget, const Vector3& up = math::Up());

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

private:
    // Not owned. It is followed without a null check, so it must be valid for as long as the
    // Transform is used.
    GameObject* owner_;
};

}  // namespace platform
