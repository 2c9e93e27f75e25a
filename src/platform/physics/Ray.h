#pragma once
// A half-line in world space: an origin and a unit direction.
#include <cmath>

#include "platform/math/Math.h"

namespace platform {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero (such a ray meets nothing).
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d) {
        float len = glm::length(d);
        direction = len > 1e-12f ? d / len : Vector3(0, 0, 0);
    }
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
