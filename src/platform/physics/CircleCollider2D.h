#pragma once
// A 2D circle of `radius` around `offset`, scaled by the object's larger canvas scale.
#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    PhysicsShape2D WorldShape2D() const override;
};

}  // namespace platform
