/*
 * Places the box in the world; taking the absolute scale keeps the half sizes from turning
 * negative on a mirrored object.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/GameObject.h"

namespace platform {

PhysicsShape BoxCollider::WorldShape() const {
    if (!gameObject()) return PhysicsShape::Box(center, math::Identity(), size * 0.5f);
    const Transform& t = transform();
    Vector3 scale = glm::abs(t.lossyScale());
    return PhysicsShape::Box(t.TransformPoint(center), t.rotation(), size * scale * 0.5f);
}

}  // namespace platform
