#pragma once
// Queries over the 2D colliders of active UI objects, in canvas space (see Collider2D.h).
// Their trigger messages come from the same fixed step as the 3D physics (Physics.h).
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Collider2D;

class Physics2D {
public:
    static constexpr int AllLayers = ~0;
    // The first collider (in registration order) containing the point, or null.
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = AllLayers);
    // Every collider overlapping the given one.
    static std::vector<Collider2D*> OverlapCollider(const Collider2D* collider, int layerMask = AllLayers);
};

}  // namespace platform
