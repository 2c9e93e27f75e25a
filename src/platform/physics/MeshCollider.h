#pragma once
// A triangle-mesh collider: `vertices` in the object's local space and `triangles` as index
// triples, placed by the transform. A surface without inside: rays meet either face; spheres,
// capsules and character controllers touch it; boxes pass through it. Index triples that name
// a missing vertex are left out.
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    PhysicsShape WorldShape() const override;
};

}  // namespace platform
