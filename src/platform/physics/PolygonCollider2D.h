#pragma once
// A 2D convex outline: `points` (object-local canvas units, shifted by `offset`); an outline
// that is not convex acts as its convex hull.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace platform {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    PhysicsShape2D WorldShape2D() const override;
};

}  // namespace platform
