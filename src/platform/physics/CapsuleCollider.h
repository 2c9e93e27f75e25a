#pragma once
// A capsule collider: total `height` along a local axis (`direction` 0 = X, 1 = Y, 2 = Z),
// rounded ends of `radius`, around `center`. A height below twice the radius makes a sphere.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    PhysicsShape WorldShape() const override;
};

}  // namespace platform
