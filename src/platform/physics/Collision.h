#pragma once
// A solid contact as one side sees it: the other collider, its object and rigid body, the
// velocity of this side relative to the other at first touch, and the contact points.
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    // Points away from the other collider, towards this side.
    Vector3 normal{0, 0, 0};
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    // Negative while the shapes overlap.
    float separation = 0;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Rigidbody* rigidbody = nullptr;    // its rigid body, or null
    Vector3 relativeVelocity{0, 0, 0};
    // Change of this side's momentum by the contact response in this step.
    Vector3 impulse{0, 0, 0};
    std::vector<ContactPoint> contacts;

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint GetContact(int i) const { return contacts.at(static_cast<std::size_t>(i)); }
};

}  // namespace platform
