/*
 * Turns the radius into canvas units by the longer of the two matrix columns: axis scales 2 and 3
 * take radius 0.5 to 1.5.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

namespace platform {

PhysicsShape2D CircleCollider2D::WorldShape2D() const {
    glm::mat3 m = Placement();
    Vector3 c = m * Vector3(offset, 1.0f);
    float scale = std::max(glm::length(Vector2(m[0][0], m[0][1])), glm::length(Vector2(m[1][0], m[1][1])));
    return PhysicsShape2D::Circle({c.x, c.y}, radius * scale);
}

}  // namespace platform
