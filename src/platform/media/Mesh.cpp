/*
 * Builds the primitive meshes and marks which of their edges a picture should outline. The round
 * solids come from a profile turned about the y axis by Lathe, with Arc supplying the curved
 * parts; the cube is put together face by face. Both ways end in FindCreases, which needs the
 * finished vertices and triangles. The fixed shapes are built on first use and then shared as
 * const, while Capsule builds a new mesh per call.
 */
#include "platform/media/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace platform {

namespace {

using Key = std::tuple<long, long, long>;

// Corners are matched by position, not by index, because the builders give neighbouring faces
// their own vertices. Rounding to a grid of 0.0001 absorbs float noise: x = 0.5 becomes 5000, and
// so does 0.50001.
Key KeyOf(const Vector3& p) {
    constexpr float kGrid = 1e4f;
    return {std::lround(p.x * kGrid), std::lround(p.y * kGrid), std::lround(p.z * kGrid)};
}

// Unit normal of triangle t, or the zero vector for a triangle without area, which avoids a
// division by zero.
Vector3 NormalOf(const Mesh& m, int t) {
    const Vector3& a = m.vertices[static_cast<std::size_t>(m.triangles[static_cast<std::size_t>(3 * t)])];
    const Vector3& b = m.vertices[static_cast<std::size_t>(m.triangles[static_cast<std::size_t>(3 * t + 1)])];
    const Vector3& c = m.vertices[static_cast<std::size_t>(m.triangles[static_cast<std::size_t>(3 * t + 2)])];
    const Vector3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    return len > 0 ? n / len : Vector3(0);
}

// A solid turned about the y axis: `profile` runs from the top to the bottom as (radius, y);
// a point of radius 0 closes the solid there. Convex solids only: every triangle is turned to
// face away from the axis's centre.
std::shared_ptr<Mesh> Lathe(const std::string& name, const std::vector<Vector2>& profile, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    // The modulo brings the last column back to angle 0 exactly, so the seam closes on the same
    // points.
    auto at = [&](const Vector2& p, int j) {
        const float phi = 2.0f * math::kPi * static_cast<float>(j % segments) / static_cast<float>(segments);
        return Vector3(p.x * std::cos(phi), p.y, p.x * std::sin(phi));
    };
    // Each triangle gets three vertices of its own. The flip compares the normal with the
    // direction from the origin to the triangle's centre, so the solid has to surround the origin.
    auto add = [&](Vector3 a, Vector3 b, Vector3 c) {
        const Vector3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-9f) return;  // a corner collapsed onto the axis
        if (glm::dot(n, (a + b + c) / 3.0f) < 0) std::swap(b, c);
        for (const Vector3& v : {a, b, c}) {
            m->triangles.push_back(static_cast<int>(m->vertices.size()));
            m->vertices.push_back(v);
        }
    };
    // Each pair of profile points makes a ring of quads, split into two triangles. Where one point
    // has radius 0, two corners coincide and one of the two is dropped: the cylinder gets 24 + 48
    // + 24 = 96 triangles.
    for (std::size_t k = 0; k + 1 < profile.size(); ++k)
        for (int j = 0; j < segments; ++j) {
            const Vector3 a = at(profile[k], j), b = at(profile[k], j + 1);
            const Vector3 c = at(profile[k + 1], j + 1), d = at(profile[k + 1], j);
            add(a, b, c);
            add(a, c, d);
        }
    m->FindCreases();
    return m;
}

// Theta is measured from +y, so 0 is the top and pi the bottom. Both ends are included: 12 steps
// from 0 to pi give 13 points, 15 degrees apart.
std::vector<Vector2> Arc(float radius, float centreY, float fromTheta, float toTheta, int steps) {
    std::vector<Vector2> out;
    for (int i = 0; i <= steps; ++i) {
        const float t = fromTheta + (toTheta - fromTheta) * static_cast<float>(i) / static_cast<float>(steps);
        out.emplace_back(radius * std::sin(t), centreY + radius * std::cos(t));
    }
    return out;
}

constexpr int kSegments = 24;

}  // namespace

void Mesh::FindCreases(float degrees) {
    const int count = triangleCount();
    creases.assign(static_cast<std::size_t>(count), 0);
    // A larger angle has a smaller cosine, so "sharper than the limit" reads as dot < cosLimit. At
    // 30 degrees the limit is about 0.866: cylinder sides 15 degrees apart (0.966) stay smooth,
    // its rim (0) is marked.
    const float cosLimit = std::cos(degrees * math::Deg2Rad);
    std::map<std::pair<Key, Key>, std::vector<std::pair<int, int>>> edges;
    auto corner = [&](int t, int k) -> const Vector3& {
        return vertices[static_cast<std::size_t>(triangles[static_cast<std::size_t>(3 * t + k)])];
    };
    for (int t = 0; t < count; ++t)
        for (int e = 0; e < 3; ++e) {
            Key a = KeyOf(corner(t, e)), b = KeyOf(corner(t, (e + 1) % 3));
            // Neighbours run along a shared edge in opposite directions; ordering the ends gives
            // both the same key.
            if (b < a) std::swap(a, b);
            edges[{a, b}].emplace_back(t, e);
        }
    for (const auto& [edge, users] : edges) {
        // An edge with one user is a border, and one with more than two has no single angle to
        // test; both count as creases.
        bool crease = users.size() != 2;
        if (!crease) crease = glm::dot(NormalOf(*this, users[0].first), NormalOf(*this, users[1].first)) < cosLimit;
        if (!crease) continue;
        for (const auto& [t, e] : users) creases[static_cast<std::size_t>(t)] |= static_cast<std::uint8_t>(1u << e);
    }
}

std::shared_ptr<const Mesh> Mesh::Cube() {
    static const std::shared_ptr<const Mesh> cube = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "Cube";
        // Each face from its outward normal n and two half sides u, v with cross(u, v) = n.
        const std::array<std::array<Vector3, 3>, 6> faces{{{Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)},
                                                           {Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
                                                           {Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)},
                                                           {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
                                                           {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
                                                           {Vector3(0, 0, -1), Vector3(0, 1, 0), Vector3(1, 0, 0)}}};
        for (const auto& [n, u, v] : faces) {
            const int base = static_cast<int>(m->vertices.size());
            const Vector3 c = n * 0.5f, hu = u * 0.5f, hv = v * 0.5f;
            // Corners go round the face from -u-v through +u-v, which makes cross(b - a, c - a)
            // point along n.
            m->vertices.insert(m->vertices.end(), {c - hu - hv, c + hu - hv, c + hu + hv, c - hu + hv});
            m->triangles.insert(m->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        m->FindCreases();
        return m;
    }();
    return cube;
}

std::shared_ptr<const Mesh> Mesh::Sphere() {
    static const std::shared_ptr<const Mesh> sphere = Lathe("Sphere", Arc(0.5f, 0, 0, math::kPi, 12), kSegments);
    return sphere;
}

std::shared_ptr<const Mesh> Mesh::Cylinder() {
    static const std::shared_ptr<const Mesh> cylinder =
        Lathe("Cylinder", {{0, 1}, {0.5f, 1}, {0.5f, -1}, {0, -1}}, kSegments);
    return cylinder;
}

std::shared_ptr<const Mesh> Mesh::Cone() {
    static const std::shared_ptr<const Mesh> cone = Lathe("Cone", {{0, 1}, {0.5f, -1}, {0, -1}}, kSegments);
    return cone;
}

std::shared_ptr<const Mesh> Mesh::Capsule(float radius, float height) {
    radius = std::max(radius, 1e-4f);
    // Half the length of the straight wall: height 2 and radius 0.5 give 0.5, so the caps are
    // centred at y = 0.5 and -0.5 and the ends lie at 1 and -1.
    const float half = std::max(0.0f, height / 2 - radius);
    std::vector<Vector2> profile = Arc(radius, half, 0, math::kPi / 2, 6);
    const std::vector<Vector2> lower = Arc(radius, -half, math::kPi / 2, math::kPi, 6);
    // Without a wall both arcs hold the same equator point, so the lower one's first point is
    // skipped; otherwise the two points span the wall.
    profile.insert(profile.end(), lower.begin() + (half > 0 ? 0 : 1), lower.end());
    return Lathe("Capsule", profile, kSegments);
}

}  // namespace platform
