/*
 * Places UI objects in canvas space and tests 2D colliders against each other there. CanvasMatrix
 * multiplies local placements up the parent chain, asking RectSize, itself recursive, for the
 * parent's size. Nothing is cached here, so a moved parent shows in the next call.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Collider2D::Awake() { physicsId_ = PhysicsWorld::Current().Register(this); }

bool Collider2D::IsTouching(const Collider2D* other) const {
    if (!other || other == this || !Participates() || !other->Participates()) return false;
    return PhysicsShape2D::Overlap(WorldShape2D(), other->WorldShape2D());
}

Vector2 Collider2D::RectSize(const GameObject* g) {
    if (!g) return {0, 0};
    auto* rt = g->GetComponent<RectTransform>();
    if (!rt) return {0, 0};
    GameObject* p = g->parent();
    Vector2 parentSize = (p && p->GetComponent<RectTransform>()) ? RectSize(p) : Vector2(0);
    // Anchors 0 and 1 in a parent 100 wide with sizeDelta -20 give 80; equal anchors leave
    // sizeDelta as it is.
    return rt->sizeDelta + (rt->anchorMax - rt->anchorMin) * parentSize;
}

glm::mat3 Collider2D::CanvasMatrix(const GameObject* g) {
    if (!g) return glm::mat3(1.0f);
    const Transform& t = g->transform();
    Vector2 pos(t.localPosition.x, t.localPosition.y);
    GameObject* p = g->parent();
    if (auto* rt = g->GetComponent<RectTransform>()) {
        pos += rt->anchoredPosition;
        if (p)
            if (auto* prt = p->GetComponent<RectTransform>()) {
                Vector2 ps = RectSize(p);
                Vector2 anchor = rt->anchorMin + (rt->anchorMax - rt->anchorMin) * rt->pivot;
                // With parent pivot 0.5, width 200 and anchor 0.75 this adds -100 + 150 = 50,
                // measured from the parent's pivot.
                pos += -prt->pivot * ps + ps * anchor;
            }
    }
    Vector3 x = t.localRotation * Vector3(1, 0, 0);
    // Only the turned x axis counts, so a tilt out of the plane does not shear or shrink the
    // shape.
    float angle = std::atan2(x.y, x.x);
    float c = std::cos(angle), s = std::sin(angle);
    // Columns: the x axis, the y axis, the translation.
    glm::mat3 local(c * t.localScale.x, s * t.localScale.x, 0, -s * t.localScale.y, c * t.localScale.y, 0, pos.x,
                    pos.y, 1);
    return p ? CanvasMatrix(p) * local : local;
}

Vector2 Collider2D::CanvasPosition(const GameObject* g) {
    glm::mat3 m = CanvasMatrix(g);
    return {m[2][0], m[2][1]};
}

glm::mat3 Collider2D::Placement() const { return CanvasMatrix(gameObject()); }

}  // namespace platform
