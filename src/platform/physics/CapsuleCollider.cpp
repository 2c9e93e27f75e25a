/*
 * Builds the world capsule from two end-cap centres and a radius. Scale along the axis stretches
 * the height, while the larger of the other two scales sets the radius, keeping the cross-section
 * round.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace platform {

PhysicsShape CapsuleCollider::WorldShape() const {
    int axis = std::clamp(direction, 0, 2);
    Vector3 s = gameObject() ? glm::abs(transform().lossyScale()) : Vector3(1);
    float along = s[axis];
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = radius * across;
    // Height 2 and radius 0.5 unscaled give 0.5 each way.
    float half = std::max(0.0f, height * along * 0.5f - r);
    Vector3 dir(0);
    dir[axis] = 1;
    if (!gameObject()) return PhysicsShape::Capsule(center - dir * half, center + dir * half, r);
    const Transform& t = transform();
    Vector3 c = t.TransformPoint(center);
    Vector3 worldDir = t.rotation() * dir;
    return PhysicsShape::Capsule(c - worldDir * half, c + worldDir * half, r);
}

}  // namespace platform
