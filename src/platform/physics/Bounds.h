/*
 * Stores a centre and half sizes and derives the corners on demand; growing the box rebuilds both
 * from the new corners.
 */
#pragma once
// An axis-aligned box in world space, by centre and half size.
#include <algorithm>

#include "platform/math/Math.h"

namespace platform {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Faces count as inside, and likewise boxes that merely touch do intersect.
    bool Contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    // Growing 0..2 to take in 5 gives 0..5: centre 2.5, extent 2.5. A default box is a point at
    // the origin, which stays included.
    void Encapsulate(const Vector3& p) {
        Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
        *this = FromMinMax(lo, hi);
    }
    void Encapsulate(const Bounds& b) {
        Vector3 lo = glm::min(min(), b.min()), hi = glm::max(max(), b.max());
        *this = FromMinMax(lo, hi);
    }
    // The amount is added to the full size, so 0.1 moves each face by 0.05.
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
};

}  // namespace platform
