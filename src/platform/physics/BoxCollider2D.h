#pragma once
// A 2D box of `size` around `offset` (object-local canvas units), turned and scaled with the
// object.
#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    PhysicsShape2D WorldShape2D() const override;
};

}  // namespace platform
