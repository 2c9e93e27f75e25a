#pragma once
// What a ray cast met: the point, the surface normal there, the distance along the ray and the
// collider. The collider pointer is valid for the frame (destruction is applied at its end).
#include "platform/math/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;

    GameObject* gameObject() const;
    Transform* transform() const;
    // The rigid body the collider moves with, or null.
    Rigidbody* rigidbody() const;
};

}  // namespace platform
