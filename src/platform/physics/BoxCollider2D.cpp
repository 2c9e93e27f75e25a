/*
 * Sends the four corners, in order around the box, through the placement matrix, so the resulting
 * polygon carries the object's turn and scale.
 */
#include "platform/physics/BoxCollider2D.h"

namespace platform {

PhysicsShape2D BoxCollider2D::WorldShape2D() const {
    glm::mat3 m = Placement();
    Vector2 h = size * 0.5f;
    std::vector<Vector2> pts;
    for (Vector2 corner : {Vector2(-h.x, -h.y), Vector2(h.x, -h.y), Vector2(h.x, h.y), Vector2(-h.x, h.y)}) {
        Vector3 w = m * Vector3(offset + corner, 1.0f);
        pts.emplace_back(w.x, w.y);
    }
    return PhysicsShape2D::Polygon(std::move(pts));
}

}  // namespace platform
