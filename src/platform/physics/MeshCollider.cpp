/*
 * Bakes the mesh into world space: it transforms each vertex once, then expands the index triples
 * into a flat list of corners, three per triangle, and hands that list to the shape.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/engine/GameObject.h"

namespace platform {

PhysicsShape MeshCollider::WorldShape() const {
    glm::mat4 m = gameObject() ? transform().localToWorldMatrix() : glm::mat4(1.0f);
    std::vector<Vector3> world;
    world.reserve(vertices.size());
    for (const Vector3& v : vertices) world.emplace_back(m * Vector4(v, 1.0f));
    std::vector<Vector3> corners;
    corners.reserve(triangles.size());
    const int n = static_cast<int>(world.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // The whole triple is dropped, since leaving out a single corner would shift the grouping
        // of those after it.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        corners.push_back(world[static_cast<std::size_t>(a)]);
        corners.push_back(world[static_cast<std::size_t>(b)]);
        corners.push_back(world[static_cast<std::size_t>(c)]);
    }
    return PhysicsShape::Mesh(std::move(corners));
}

}  // namespace platform
