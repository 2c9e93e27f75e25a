/*
 * Adds the offset to each point before the placement matrix, with a third coordinate of 1 so that
 * its translation applies.
 */
#include "platform/physics/PolygonCollider2D.h"

namespace platform {

PhysicsShape2D PolygonCollider2D::WorldShape2D() const {
    glm::mat3 m = Placement();
    std::vector<Vector2> pts;
    pts.reserve(points.size());
    for (const Vector2& p : points) {
        Vector3 w = m * Vector3(offset + p, 1.0f);
        pts.emplace_back(w.x, w.y);
    }
    return PhysicsShape2D::Polygon(std::move(pts));
}

}  // namespace platform
