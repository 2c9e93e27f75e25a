/*
 * Does the geometry for one shape type that can be a sphere, capsule, box or triangle mesh:
 * bounds, nearest points, signed distances, ray hits and pairwise contacts. The factories bring
 * their input into the form the later code relies on. Overlap rejects by bounds, then sends a pair
 * with a round shape to RoundAgainst, which treats it as a point or segment with a radius, and two
 * boxes to BoxBox. Contact normals point from the second shape towards the first, so swapped calls
 * flip them. Depth is positive in overlap and negative for a gap within the slop.
 */
#include "platform/physics/PhysicsShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr float kEps = 1e-6f;

// Dividing by a near-zero length would give NaN or a wild direction, so such vectors become the
// fallback, up by default.
Vector3 SafeNormal(const Vector3& v, const Vector3& fallback = Vector3(0, 1, 0)) {
    float len = glm::length(v);
    return len > kEps ? v / len : fallback;
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    Vector3 ab = b - a;
    float l2 = glm::dot(ab, ab);
    if (l2 < kEps * kEps) return a;
    float t = std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f);
    return a + ab * t;
}

// Closest points of segments p1q1 and p2q2 (c1 on the first, c2 on the second).
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                           Vector3& c1, Vector3& c2) {
    // s runs along the first segment, t along the second. For (0,0,0)-(2,0,0) and
    // (1,1,-1)-(1,1,1): a = 4, b = 0, c = -2, e = 4, f = 2, so s = 8/16 and t = 2/4, giving
    // (1,0,0) and (1,1,0).
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kEps && e <= kEps) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // denom nears zero for parallel segments, where no single s stands out; s = 0 then
            // serves as the start, and t follows from it.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s must be solved again for that
            // fixed end.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

bool IsRound(const PhysicsShape& s) {
    return s.kind == PhysicsShape::Kind::Sphere || s.kind == PhysicsShape::Kind::Capsule;
}

// Nearest point of triangle abc to p.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are the unscaled weights of c, b and a for p's projection. One that is not
    // positive puts the projection on or beyond the opposite edge; the dot products then tell
    // whether it falls between that edge's ends.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.25,0.25,1): va = 0.5, vb = vc = 0.25,
    // their sum is 1 and the result is (0.25,0.25,0).
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Nearest point of the mesh to p, and the triangle it lies on.
Vector3 ClosestOnMesh(const PhysicsShape& m, const Vector3& p, std::size_t* triangle = nullptr) {
    // An empty mesh gives p itself back and leaves `triangle` unwritten, so the caller must give
    // it a start value.
    Vector3 best = p;
    float bestD = std::numeric_limits<float>::infinity();
    const auto& t = *m.triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector3 q = ClosestOnTriangle(p, t[i], t[i + 1], t[i + 2]);
        float d = glm::dot(p - q, p - q);
        if (d < bestD) {
            bestD = d;
            best = q;
            if (triangle) *triangle = i;
        }
    }
    return best;
}

Vector3 TriangleNormal(const PhysicsShape& m, std::size_t i) {
    const auto& t = *m.triangles;
    return SafeNormal(glm::cross(t[i + 1] - t[i], t[i + 2] - t[i]));
}

// The inner point or segment of a round shape.
void Core(const PhysicsShape& s, Vector3& a, Vector3& b) {
    if (s.kind == PhysicsShape::Kind::Sphere) {
        a = b = s.center;
    } else {
        a = s.p0;
        b = s.p1;
    }
}

// Round shape a against any shape b: the point of a's core deepest in b decides.
bool RoundAgainst(const PhysicsShape& a, const PhysicsShape& b, ShapeContact* out, float slop) {
    Vector3 a0, a1;
    Core(a, a0, a1);
    if (IsRound(b)) {
        Vector3 b0, b1, ca, cb;
        Core(b, b0, b1);
        ClosestSegmentSegment(a0, a1, b0, b1, ca, cb);
        Vector3 d = ca - cb;
        float dist = glm::length(d);
        // Radii 0.5 and 1 with cores 1.2 apart give depth 0.3; cores 1.505 apart give -0.005,
        // still a contact when slop is 0.01.
        float depth = a.radius + b.radius - dist;
        if (depth < -slop) return false;
        if (out) {
            out->normal = SafeNormal(d);
            out->depth = depth;
            out->point = cb + out->normal * b.radius;
        }
        return true;
    }
    if (b.kind == PhysicsShape::Kind::Mesh) {
        // Per triangle: the distance along the core is convex there.
        const auto& t = *b.triangles;
        float bestD = std::numeric_limits<float>::infinity();
        Vector3 bestQ = a0, bestOn = a0;
        std::size_t bestTri = 0;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            auto dist = [&](const Vector3& q) { return glm::length(q - ClosestOnTriangle(q, t[i], t[i + 1], t[i + 2])); };
            Vector3 q = a0;
            if (glm::length(a1 - a0) > kEps) {
                float lo = 0, hi = 1;
                // Each round keeps two thirds of the interval, so 40 rounds leave about 1e-7 of
                // the core. The search needs a single valley along the core; a whole mesh may have
                // several, hence one search per triangle.
                for (int k = 0; k < 40; ++k) {
                    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
                    if (dist(a0 + (a1 - a0) * m1) <= dist(a0 + (a1 - a0) * m2))
                        hi = m2;
                    else
                        lo = m1;
                }
                q = a0 + (a1 - a0) * ((lo + hi) * 0.5f);
            }
            float d = dist(q);
            if (d < bestD) {
                bestD = d;
                bestQ = q;
                bestOn = ClosestOnTriangle(q, t[i], t[i + 1], t[i + 2]);
                bestTri = i;
            }
        }
        // Without triangles bestD is still infinite, so the depth is minus infinity and there is
        // no contact.
        float depth = a.radius - bestD;
        if (depth < -slop) return false;
        if (out) {
            Vector3 n = bestQ - bestOn;
            Vector3 face = TriangleNormal(b, bestTri);
            // Turned to the core's side, the face normal replaces n when the core is so near the
            // surface that n has no usable length.
            if (glm::dot(face, n) < 0) face = -face;
            out->normal = SafeNormal(n, face);
            out->depth = depth;
            out->point = bestOn;
        }
        return true;
    }
    // Against a box: the signed distance along the core is convex; a ternary search finds its
    // lowest point.
    Vector3 q = a0;
    if (glm::length(a1 - a0) > kEps) {
        float lo = 0, hi = 1;
        for (int i = 0; i < 48; ++i) {
            float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
            if (b.SignedDistance(a0 + (a1 - a0) * m1) <= b.SignedDistance(a0 + (a1 - a0) * m2))
                hi = m2;
            else
                lo = m1;
        }
        q = a0 + (a1 - a0) * ((lo + hi) * 0.5f);
    }
    // Negative once the core is inside the box, which makes the depth larger than the radius:
    // radius 0.5 with the core 0.2 inside gives 0.7.
    float sd = b.SignedDistance(q);
    float depth = a.radius - sd;
    if (depth < -slop) return false;
    if (out) {
        out->normal = b.SurfaceNormal(q);
        out->depth = depth;
        out->point = q - out->normal * sd;
    }
    return true;
}

// Looks for a separating axis among 15 candidates: three face normals of each box and the nine
// cross products of their edges. One axis with a gap wider than slop proves the boxes apart;
// otherwise the axis of least weighted overlap becomes the normal.
bool BoxBox(const PhysicsShape& a, const PhysicsShape& b, ShapeContact* out, float slop) {
    glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
    Vector3 t = b.center - a.center;
    float best = std::numeric_limits<float>::infinity();
    Vector3 bestAxis(0, 1, 0);
    auto test = [&](Vector3 axis, float bias) {
        float len = glm::length(axis);
        if (len < 1e-4f) return true;  // parallel edges: covered by the face axes
        axis /= len;
        float pa = 0, pb = 0;
        for (int i = 0; i < 3; ++i) {
            pa += a.halfExtents[i] * std::fabs(glm::dot(ra[i], axis));
            pb += b.halfExtents[i] * std::fabs(glm::dot(rb[i], axis));
        }
        float s = glm::dot(t, axis);
        float overlap = pa + pb - std::fabs(s);
        if (overlap < -slop) return false;
        // The bias lets a near tie go to a face: overlap 0.1 on a face beats 0.098 on an edge
        // pair, which is weighed as 0.1029.
        if (overlap * bias < best) {
            best = overlap * bias;
            bestAxis = s > 0 ? -axis : axis;  // pushes a away from b
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(ra[i], 1.0f) || !test(rb[i], 1.0f)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(ra[i], rb[j]), 1.05f)) return false;
    if (out) {
        out->normal = bestAxis;
        // Recompute the true overlap along the chosen axis (the bias only steers the choice).
        float pa = 0, pb = 0;
        for (int i = 0; i < 3; ++i) {
            pa += a.halfExtents[i] * std::fabs(glm::dot(ra[i], bestAxis));
            pb += b.halfExtents[i] * std::fabs(glm::dot(rb[i], bestAxis));
        }
        out->depth = pa + pb - std::fabs(glm::dot(t, bestAxis));
        // One point stands for the whole contact area: midway between a's nearest point to b's
        // centre and b's nearest point to that.
        Vector3 onA = a.ClosestPoint(b.center);
        Vector3 onB = b.ClosestPoint(onA);
        out->point = (onA + onB) * 0.5f;
    }
    return true;
}

}  // namespace

PhysicsShape PhysicsShape::Sphere(const Vector3& c, float r) {
    PhysicsShape s;
    s.kind = Kind::Sphere;
    s.center = c;
    // A negative radius becomes 0, a point. ClosestPoint needs this: its `len <= radius` test is
    // what keeps it from dividing by a zero length.
    s.radius = std::max(0.0f, r);
    return s;
}

PhysicsShape PhysicsShape::Box(const Vector3& c, const Quaternion& rot, const Vector3& half) {
    PhysicsShape s;
    s.kind = Kind::Box;
    s.center = c;
    s.rotation = glm::normalize(rot);
    // The clamps to -half..half and the slab test in Raycast need extents that are not negative.
    s.halfExtents = glm::abs(half);
    return s;
}

PhysicsShape PhysicsShape::Mesh(std::vector<Vector3> corners) {
    PhysicsShape s;
    s.kind = Kind::Mesh;
    corners.resize(corners.size() / 3 * 3);
    if (!corners.empty()) {
        Vector3 lo = corners[0], hi = corners[0];
        for (const Vector3& v : corners) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        s.meshBounds = Bounds::FromMinMax(lo, hi);
        s.center = s.meshBounds.center;
    }
    // Copies of the shape share this list instead of duplicating it; being constant, it cannot
    // drift from meshBounds.
    s.triangles = std::make_shared<const std::vector<Vector3>>(std::move(corners));
    return s;
}

// a and b are the centres of the end balls, not the tips, so the full length is |b - a| + 2r.
PhysicsShape PhysicsShape::Capsule(const Vector3& a, const Vector3& b, float r) {
    PhysicsShape s;
    s.kind = Kind::Capsule;
    s.p0 = a;
    s.p1 = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::max(0.0f, r);
    return s;
}

Bounds PhysicsShape::bounds() const {
    switch (kind) {
        case Kind::Sphere:
            return Bounds(center, Vector3(radius * 2));
        case Kind::Capsule: {
            Vector3 lo = glm::min(p0, p1) - Vector3(radius), hi = glm::max(p0, p1) + Vector3(radius);
            return Bounds::FromMinMax(lo, hi);
        }
        case Kind::Mesh:
            return meshBounds;
        case Kind::Box: {
            glm::mat3 r = glm::mat3_cast(rotation);
            Vector3 e(0);
            // Each axis adds its absolute reach: a box of half extents 1 turned 45 degrees about y
            // reaches 0.707 + 0.707 = 1.414 in x and z.
            for (int i = 0; i < 3; ++i) e += glm::abs(r[i]) * halfExtents[i];
            Bounds b;
            b.center = center;
            b.extents = e;
            return b;
        }
    }
    return {};
}

// Half the thinnest side, or the radius. A mesh has no thickness; infinity keeps it from winning a
// minimum taken over several shapes.
float PhysicsShape::MinExtent() const {
    if (kind == Kind::Mesh) return std::numeric_limits<float>::infinity();
    if (kind == Kind::Box) return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    return radius;
}

Vector3 PhysicsShape::ClosestPoint(const Vector3& p) const {
    switch (kind) {
        case Kind::Sphere: {
            Vector3 d = p - center;
            float len = glm::length(d);
            return len <= radius ? p : center + d / len * radius;
        }
        case Kind::Capsule: {
            Vector3 c = ClosestOnSegment(p, p0, p1);
            Vector3 d = p - c;
            float len = glm::length(d);
            return len <= radius ? p : c + d / len * radius;
        }
        case Kind::Box: {
            Vector3 l = glm::inverse(rotation) * (p - center);
            Vector3 q = glm::clamp(l, -halfExtents, halfExtents);
            return center + rotation * q;
        }
        case Kind::Mesh:
            return ClosestOnMesh(*this, p);
    }
    return p;
}

float PhysicsShape::SignedDistance(const Vector3& p) const {
    switch (kind) {
        case Kind::Sphere:
            return glm::length(p - center) - radius;
        case Kind::Capsule:
            return glm::length(p - ClosestOnSegment(p, p0, p1)) - radius;
        case Kind::Box: {
            Vector3 l = glm::inverse(rotation) * (p - center);
            // q is how far the point lies past the faces on each axis. For half extents 1, local
            // (4,5,0) gives (3,4,-1), so the distance is 5; local (0.5,0,0.9) gives
            // (-0.5,-1,-0.1), so it is -0.1, to the nearest face.
            Vector3 q = glm::abs(l) - halfExtents;
            float outside = glm::length(glm::max(q, Vector3(0)));
            float inside = std::min(std::max({q.x, q.y, q.z}), 0.0f);
            return outside + inside;
        }
        case Kind::Mesh:
            return glm::length(p - ClosestOnMesh(*this, p));
    }
    return 0;
}

Vector3 PhysicsShape::SurfaceNormal(const Vector3& p) const {
    switch (kind) {
        case Kind::Sphere:
            return SafeNormal(p - center);
        case Kind::Capsule:
            return SafeNormal(p - ClosestOnSegment(p, p0, p1));
        case Kind::Box: {
            Vector3 l = glm::inverse(rotation) * (p - center);
            Vector3 q = glm::abs(l) - halfExtents;
            Vector3 n(0);
            // Outside, the normal points away from the nearest surface point, so edges and corners
            // give slanted normals. Inside or on the surface that vector is zero, so the nearest
            // face is taken; ties go to x, then y.
            if (q.x > 0 || q.y > 0 || q.z > 0) {
                n = l - glm::clamp(l, -halfExtents, halfExtents);
            } else {
                int axis = (q.x >= q.y && q.x >= q.z) ? 0 : (q.y >= q.z ? 1 : 2);
                n[axis] = l[axis] >= 0 ? 1.0f : -1.0f;
            }
            return rotation * SafeNormal(n);
        }
        case Kind::Mesh: {
            std::size_t tri = 0;
            Vector3 q = ClosestOnMesh(*this, p, &tri);
            // Must come before TriangleNormal, which would read corners that an empty list does
            // not have.
            if (triangles->empty()) return {0, 1, 0};
            Vector3 face = TriangleNormal(*this, tri);
            if (glm::dot(face, p - q) < 0) face = -face;
            return SafeNormal(p - q, face);
        }
    }
    return {0, 1, 0};
}

bool PhysicsShape::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    // The sphere formula takes the direction as a unit vector, which also makes t a distance; this
    // test only turns away zero or very short ones.
    if (glm::length(ray.direction) < 0.5f || maxDistance < 0) return false;
    if (kind != Kind::Mesh && SignedDistance(ray.origin) <= 0) return false;  // starts inside
    const Vector3& o = ray.origin;
    const Vector3& d = ray.direction;
    float bestT = std::numeric_limits<float>::infinity();
    Vector3 bestN(0);

    // From 5 units before the centre with r = 1: b = -5, cc = 24, disc = 1, so t = 5 - 1 = 4. An
    // origin outside the ball and heading away is dropped at once.
    auto sphereHit = [&](const Vector3& c, float r) {
        Vector3 m = o - c;
        float b = glm::dot(m, d);
        float cc = glm::dot(m, m) - r * r;
        if (cc > 0 && b > 0) return;
        float disc = b * b - cc;
        if (disc < 0) return;
        float t = std::max(0.0f, -b - std::sqrt(disc));
        if (t < bestT) {
            bestT = t;
            bestN = SafeNormal(o + d * t - c);
        }
    };

    switch (kind) {
        case Kind::Sphere:
            sphereHit(center, radius);
            break;
        case Kind::Capsule: {
            // A capsule is two balls and the side of a cylinder. A part of a ball hidden within
            // the cylinder is met later than the capsule's true entry, so the least t is right.
            sphereHit(p0, radius);
            sphereHit(p1, radius);
            Vector3 axis = p1 - p0;
            float len = glm::length(axis);
            if (len > kEps) {
                Vector3 u = axis / len;
                Vector3 m = o - p0;
                // Removing the parts along the axis leaves a flat problem, a ray against a circle.
                // A ray parallel to the axis has nothing left and can meet only the end balls.
                Vector3 mp = m - u * glm::dot(m, u);
                Vector3 dp = d - u * glm::dot(d, u);
                float a = glm::dot(dp, dp);
                if (a > kEps) {
                    float b = 2 * glm::dot(mp, dp);
                    float c = glm::dot(mp, mp) - radius * radius;
                    float disc = b * b - 4 * a * c;
                    if (disc >= 0) {
                        float t = (-b - std::sqrt(disc)) / (2 * a);
                        if (t >= 0) {
                            float s = glm::dot(o + d * t - p0, u);
                            // The quadratic is for an endless cylinder; s keeps the hits between
                            // the two ends.
                            if (s >= 0 && s <= len && t < bestT) {
                                bestT = t;
                                bestN = SafeNormal(mp + dp * t);
                            }
                        }
                    }
                }
            }
            break;
        }
        case Kind::Box: {
            Quaternion inv = glm::inverse(rotation);
            Vector3 lo = inv * (o - center), ld = inv * d;
            // The ray is in the box from its last entry between a pair of faces, tmin, to its
            // first exit, tmax. With half extents 1, a ray from x = -5 along +x has t1 = 4 and t2
            // = 6, so it hits at 4 with normal -x.
            float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
            int axis = -1;
            float sign = 1;
            for (int i = 0; i < 3; ++i) {
                if (std::fabs(ld[i]) < 1e-9f) {
                    // Parallel to this pair of faces, the ray stays between them or outside them
                    // for good.
                    if (lo[i] < -halfExtents[i] || lo[i] > halfExtents[i]) return false;
                    continue;
                }
                float t1 = (-halfExtents[i] - lo[i]) / ld[i];
                float t2 = (halfExtents[i] - lo[i]) / ld[i];
                float s = -1;  // entering through the -face
                if (t1 > t2) {
                    std::swap(t1, t2);
                    s = 1;
                }
                if (t1 > tmin) {
                    tmin = t1;
                    axis = i;
                    sign = s;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax) return false;
            }
            if (axis < 0 || tmin < 0) return false;
            Vector3 n(0);
            n[axis] = sign;
            bestT = tmin;
            bestN = rotation * n;
            break;
        }
        case Kind::Mesh: {
            const auto& t = *triangles;
            for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
                Vector3 e1 = t[i + 1] - t[i], e2 = t[i + 2] - t[i];
                Vector3 pv = glm::cross(d, e2);
                float det = glm::dot(e1, pv);
                // The ray runs along the triangle's plane, or the triangle has no area; 1 / det
                // would blow up.
                if (std::fabs(det) < 1e-12f) continue;
                float inv = 1.0f / det;
                Vector3 tv = o - t[i];
                float u = glm::dot(tv, pv) * inv;
                if (u < 0 || u > 1) continue;
                Vector3 qv = glm::cross(tv, e1);
                float v = glm::dot(d, qv) * inv;
                if (v < 0 || u + v > 1) continue;
                float hitT = glm::dot(e2, qv) * inv;
                if (hitT < 0 || hitT >= bestT) continue;
                bestT = hitT;
                Vector3 n = SafeNormal(glm::cross(e1, e2));
                // Either winding is hit, so the normal is turned against the ray.
                bestN = glm::dot(n, d) > 0 ? -n : n;
            }
            break;
        }
    }
    // The finite test is needed because maxDistance may be infinity, which an unhit bestT would
    // not exceed. The outputs are written only after it.
    if (!std::isfinite(bestT) || bestT > maxDistance) return false;
    distance = bestT;
    normal = bestN;
    return true;
}

bool PhysicsShape::Overlap(const PhysicsShape& a, const PhysicsShape& b, ShapeContact* contact, float slop) {
    // The cheap bounds test comes first, with b's box grown by the slop so that shapes just short
    // of touching still reach the exact test.
    if (!a.bounds().Intersects([&] {
            Bounds bb = b.bounds();
            bb.Expand(slop * 2);
            return bb;
        }()))
        return false;
    // RoundAgainst wants the round shape first; the swap makes its normal point towards b, so it
    // is turned back.
    if (a.kind == Kind::Mesh && b.kind != Kind::Mesh && IsRound(b)) {
        if (!RoundAgainst(b, a, contact, slop)) return false;
        if (contact) contact->normal = -contact->normal;
        return true;
    }
    // What is left with a mesh is mesh against box or another mesh, pairs that count as not
    // touching.
    if (a.kind == Kind::Mesh || (b.kind == Kind::Mesh && !IsRound(a))) return false;
    if (IsRound(a)) return RoundAgainst(a, b, contact, slop);
    if (IsRound(b)) {
        if (!RoundAgainst(b, a, contact, slop)) return false;
        if (contact) contact->normal = -contact->normal;
        return true;
    }
    return BoxBox(a, b, contact, slop);
}

}  // namespace platform
