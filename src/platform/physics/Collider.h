#pragma once
// The base of the 3D colliders: a shape placed by the object's transform, solid or a trigger,
// switched on and off with the component's enabled flag. A collider takes part in queries and
// in the physics step while it is enabled on an active object. It moves with the nearest
// rigid body on its object or above it (attachedRigidbody).
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicsShape.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    // Local offset of the shape from the object's origin.
    Vector3 center{0, 0, 0};
    // Restitution 0..1 of solid contacts (the two sides' values are averaged).
    float bounciness = 0;
    // Sliding friction of solid contacts (averaged like bounciness).
    float friction = 0.6f;

    // Colliders register with the physics world when they wake; a subclass cannot skip it.
    void Awake() final;

    bool Participates() const { return IsAlive() && isActiveAndEnabled(); }
    Bounds bounds() const { return WorldShape().bounds(); }
    Rigidbody* attachedRigidbody() const;
    // This collider alone against the ray (enabled or not).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    Vector3 ClosestPoint(const Vector3& position) const { return WorldShape().ClosestPoint(position); }
    // The shape in world space under the current transform.
    virtual PhysicsShape WorldShape() const = 0;
    // Order of registration: the order in which the physics step visits colliders.
    std::uint64_t physicsId() const { return physicsId_; }

private:
    std::uint64_t physicsId_ = 0;
};

}  // namespace platform
