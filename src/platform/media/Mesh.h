#pragma once
// A triangle mesh as a scene gives it to a renderer: vertices in the object's local space and
// index triples. A triangle's outward side is the one its corners a, b, c turn about by the
// right-hand rule of cross(b - a, c - a); a closed mesh (a solid) is seen from outside only,
// an open one from both sides. `creases` marks, per triangle, the edges where the surface
// folds (bit 0: a-b, bit 1: b-c, bit 2: c-a), which a picture outlines.
//
// The primitives are unit sized around the origin, like the engine's built-in ones: the cube
// has sides of 1, the sphere a diameter of 1, the cylinder and the cone a diameter of 1 and a
// height of 2 (from y = -1 to 1, the cone's tip at the top), the capsule a diameter of 1 and a
// height of 2 along y.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/media/Assets.h"

namespace platform {

struct Mesh : Asset {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<std::uint8_t> creases;
    bool closed = true;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Marks the edges between triangles that meet at more than `degrees`, and the edges that
    // belong to one triangle only.
    void FindCreases(float degrees = 30.0f);

    static std::shared_ptr<const Mesh> Cube();
    static std::shared_ptr<const Mesh> Sphere();
    static std::shared_ptr<const Mesh> Cylinder();
    static std::shared_ptr<const Mesh> Cone();
    // A capsule of the given total height and radius along y (a sphere when the height is
    // below twice the radius).
    static std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2.0f);
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace platform
