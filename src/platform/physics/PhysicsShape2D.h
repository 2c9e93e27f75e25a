#pragma once
// A 2D collider's shape in canvas space: a circle or a convex polygon, with the point and
// overlap tests of the 2D triggers. Shapes overlap when their areas share more than an edge.
#include <vector>

#include "platform/math/Math.h"

namespace platform {

struct PhysicsShape2D {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Circle;
    Vector2 center{0, 0};
    float radius = 0;
    std::vector<Vector2> points;  // convex, either winding
    Vector2 min{0, 0}, max{0, 0};  // bounds

    static PhysicsShape2D Circle(const Vector2& c, float r);
    // The convex hull of the given points.
    static PhysicsShape2D Polygon(std::vector<Vector2> pts);

    bool Contains(const Vector2& p) const;
    static bool Overlap(const PhysicsShape2D& a, const PhysicsShape2D& b);
};

}  // namespace platform
