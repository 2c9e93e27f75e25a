/*
 * Builds circles and convex polygons with their bounds filled in, and tests them for a contained
 * point or a shared area. Polygon passes its input through Hull, and Contains relies on the
 * winding that Hull produces. Overlap rejects by bounds first, then picks centre distance,
 * separating axes or the nearest edge point according to the two kinds.
 */
#include "platform/physics/PhysicsShape2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// Positive when b lies to the left of the line from o to a, zero when the three are in line:
// (0,0), (1,0), (0,1) gives 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Monotone chain: sorts by x then y, drops exact duplicates and returns the corners
// counter-clockwise. Points in line with their neighbours are popped, so input on one line ends as
// its two end points.
std::vector<Vector2> Hull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(), [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vector2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The way back builds the upper chain; t stops the popping from eating into the finished lower
    // chain.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The last point written is the starting point again.
    h.resize(k - 1);
    return h;
}

// The axis must have unit length, because the circle's radius is added unscaled.
void Project(const PhysicsShape2D& s, const Vector2& axis, float& lo, float& hi) {
    if (s.kind == PhysicsShape2D::Kind::Circle) {
        float c = glm::dot(s.center, axis);
        lo = c - s.radius;
        hi = c + s.radius;
        return;
    }
    lo = std::numeric_limits<float>::infinity();
    hi = -lo;
    for (const Vector2& p : s.points) {
        float d = glm::dot(p, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// A zero-length axis cannot separate anything. Intervals that merely touch count as separated.
bool SeparatedOn(const PhysicsShape2D& a, const PhysicsShape2D& b, Vector2 axis) {
    float len = glm::length(axis);
    if (len < 1e-9f) return false;
    axis /= len;
    float a0, a1, b0, b1;
    Project(a, axis, a0, a1);
    Project(b, axis, b0, b1);
    return a1 <= b0 || b1 <= a0;
}

// Tries the edge normals of poly alone, so two polygons need a call in both directions.
bool PolygonAxesSeparate(const PhysicsShape2D& poly, const PhysicsShape2D& other) {
    const auto& p = poly.points;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vector2 e = p[(i + 1) % p.size()] - p[i];
        if (SeparatedOn(poly, other, Vector2(-e.y, e.x))) return true;
    }
    return false;
}

// Gives a point on the outline even when c is inside, which is why Overlap asks Contains first.
Vector2 ClosestOnPolygonEdge(const PhysicsShape2D& poly, const Vector2& c) {
    Vector2 best = poly.points.empty() ? c : poly.points[0];
    float bestD = std::numeric_limits<float>::infinity();
    const auto& p = poly.points;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()];
        Vector2 ab = b - a;
        float l2 = glm::dot(ab, ab);
        // Clamping keeps the point on the edge: from (0,0) to (4,0), c = (6,1) gives t = 1.5, cut
        // to 1, the corner (4,0).
        float t = l2 > 0 ? std::clamp(glm::dot(c - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
        Vector2 q = a + ab * t;
        float d = glm::length(c - q);
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return best;
}

}  // namespace

PhysicsShape2D PhysicsShape2D::Circle(const Vector2& c, float r) {
    PhysicsShape2D s;
    s.kind = Kind::Circle;
    s.center = c;
    s.radius = std::max(0.0f, r);
    s.min = c - Vector2(s.radius);
    s.max = c + Vector2(s.radius);
    return s;
}

PhysicsShape2D PhysicsShape2D::Polygon(std::vector<Vector2> pts) {
    PhysicsShape2D s;
    s.kind = Kind::Polygon;
    s.points = Hull(std::move(pts));
    if (s.points.empty()) return s;
    s.min = s.max = s.points[0];
    Vector2 sum(0);
    for (const Vector2& p : s.points) {
        s.min = glm::min(s.min, p);
        s.max = glm::max(s.max, p);
        sum += p;
    }
    // This is the mean of the hull corners, not the centre of the area.
    s.center = sum / static_cast<float>(s.points.size());
    return s;
}

// Points on the border count as inside. A polygon with fewer than three corners contains nothing.
bool PhysicsShape2D::Contains(const Vector2& q) const {
    if (kind == Kind::Circle) return glm::length(q - center) <= radius;
    if (points.size() < 3) return false;
    // The hull winds counter-clockwise.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (Cross(points[i], points[(i + 1) % points.size()], q) < 0) return false;
    return true;
}

bool PhysicsShape2D::Overlap(const PhysicsShape2D& a, const PhysicsShape2D& b) {
    if (a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y) return false;
    bool aPoly = a.kind == Kind::Polygon, bPoly = b.kind == Kind::Polygon;
    // Polygons that collapsed to a line or a point have no area to share.
    if ((aPoly && a.points.size() < 3) || (bPoly && b.points.size() < 3)) return false;
    if (!aPoly && !bPoly) return glm::length(a.center - b.center) < a.radius + b.radius;
    if (aPoly && bPoly) return !PolygonAxesSeparate(a, b) && !PolygonAxesSeparate(b, a);
    const PhysicsShape2D& poly = aPoly ? a : b;
    const PhysicsShape2D& circle = aPoly ? b : a;
    if (poly.Contains(circle.center)) return true;
    return glm::length(circle.center - ClosestOnPolygonEdge(poly, circle.center)) < circle.radius;
}

}  // namespace platform
