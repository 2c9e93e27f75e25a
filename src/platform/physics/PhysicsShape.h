#pragma once
// A collider's shape placed in world space (sphere, oriented box, capsule or triangle mesh) with the geometry
// the physics step and the queries need: bounds, ray cast, closest point, signed distance and
// the overlap of two shapes with its contact normal and depth.
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Ray.h"

namespace platform {

// The contact of shape A with shape B: `normal` (unit) pushes A out of B by `depth` (> 0);
// `point` lies where the surfaces meet.
struct ShapeContact {
    Vector3 normal{0, 1, 0};
    float depth = 0;
    Vector3 point{0, 0, 0};
};

struct PhysicsShape {
    enum class Kind { Sphere, Box, Capsule, Mesh };
    Kind kind = Kind::Sphere;
    Vector3 center{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};  // box
    Vector3 halfExtents{0, 0, 0};     // box
    float radius = 0;                 // sphere, capsule
    Vector3 p0{0, 0, 0}, p1{0, 0, 0};  // capsule: ends of the inner segment
    // Mesh: world corners, three per triangle (a surface without inside; rays meet both faces).
    std::shared_ptr<const std::vector<Vector3>> triangles;
    Bounds meshBounds;

    static PhysicsShape Sphere(const Vector3& c, float r);
    static PhysicsShape Box(const Vector3& c, const Quaternion& rot, const Vector3& half);
    static PhysicsShape Capsule(const Vector3& a, const Vector3& b, float r);
    static PhysicsShape Mesh(std::vector<Vector3> worldTriangleCorners);

    Bounds bounds() const;
    // The smallest half size: what a step may move without passing through a thin wall.
    float MinExtent() const;
    // The first entry of the ray into the shape within maxDistance. A ray that starts inside
    // meets nothing.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
    // The point of the shape nearest to p (p itself when inside).
    Vector3 ClosestPoint(const Vector3& p) const;
    // Distance of p to the surface, negative inside.
    float SignedDistance(const Vector3& p) const;
    // Outward surface direction at p (unit).
    Vector3 SurfaceNormal(const Vector3& p) const;
    bool Contains(const Vector3& p) const { return SignedDistance(p) <= 0; }

    // Whether a and b overlap (touching within `slop` counts); fills *contact when given.
    // A mesh meets spheres and capsules; boxes and other meshes pass through it.
    static bool Overlap(const PhysicsShape& a, const PhysicsShape& b, ShapeContact* contact = nullptr,
                        float slop = 0.0f);
};

}  // namespace platform
