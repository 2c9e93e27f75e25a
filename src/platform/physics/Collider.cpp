/*
 * Registers a 3D collider with the physics world when it wakes, tests a ray against one collider's
 * freshly built shape, and looks up the object, transform and rigid body behind a hit when asked.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void Collider::Awake() { physicsId_ = PhysicsWorld::Current().Register(this); }

Rigidbody* Collider::attachedRigidbody() const {
    GameObject* g = gameObject();
    return g ? g->GetComponentInParent<Rigidbody>() : nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Without an object there is no transform to place the shape by.
    if (!gameObject()) return false;
    float distance = 0;
    Vector3 normal(0);
    if (!WorldShape().Raycast(ray, maxDistance, distance, normal)) return false;
    // Filled in only on success, so a miss leaves the caller's `hit` untouched.
    hit.distance = distance;
    hit.normal = normal;
    hit.point = ray.GetPoint(distance);
    hit.collider = const_cast<Collider*>(this);
    return true;
}

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider && collider->gameObject() ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* Collision::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

}  // namespace platform
