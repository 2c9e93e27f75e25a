#pragma once
// A sphere collider of `radius` around `center`, scaled by the largest axis of the transform.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    PhysicsShape WorldShape() const override;
};

}  // namespace platform
