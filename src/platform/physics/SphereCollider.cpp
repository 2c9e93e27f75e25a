/*
 * Absolute scales keep a mirrored object's radius from changing sign: scale (-2, 1, 1) turns 0.5
 * into 1.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace platform {

PhysicsShape SphereCollider::WorldShape() const {
    if (!gameObject()) return PhysicsShape::Sphere(center, radius);
    const Transform& t = transform();
    Vector3 s = glm::abs(t.lossyScale());
    return PhysicsShape::Sphere(t.TransformPoint(center), radius * std::max({s.x, s.y, s.z}));
}

}  // namespace platform
