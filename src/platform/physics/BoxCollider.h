#pragma once
// A box collider: `size` in the object's local axes around `center`, scaled by the transform.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};

    PhysicsShape WorldShape() const override;
};

}  // namespace platform
