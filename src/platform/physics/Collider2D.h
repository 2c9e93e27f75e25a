#pragma once
// The base of the 2D colliders of UI objects. A 2D collider lives in canvas space: an object's
// placement there is its RectTransform (anchoredPosition plus the anchor point inside the
// parent's rect, for a parent with a RectTransform) plus its transform's local position (x, y),
// turned by the transform's rotation about Z and scaled by its local scale (x, y), all composed
// up the parents. Overlaps of 2D colliders where one is a trigger are reported in each physics
// step to the components that derive from TriggerListener2D on both objects.
#include <cstdint>

#include <glm/mat3x3.hpp>

#include "platform/engine/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicsShape2D.h"

namespace platform {

class GameObject;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset{0, 0};

    // 2D colliders register with the physics world when they wake.
    void Awake() final;

    bool Participates() const { return IsAlive() && isActiveAndEnabled(); }
    virtual PhysicsShape2D WorldShape2D() const = 0;
    bool OverlapPoint(const Vector2& canvasPoint) const { return WorldShape2D().Contains(canvasPoint); }
    // Whether the two shapes overlap now (both must take part).
    bool IsTouching(const Collider2D* other) const;
    std::uint64_t physicsId() const { return physicsId_; }

    // The object's placement in canvas space (local to canvas).
    static glm::mat3 CanvasMatrix(const GameObject* g);
    // Size of the object's rect (its sizeDelta stretched by its anchors inside the parent).
    static Vector2 RectSize(const GameObject* g);
    static Vector2 CanvasPosition(const GameObject* g);

protected:
    glm::mat3 Placement() const;

private:
    std::uint64_t physicsId_ = 0;
};

}  // namespace platform
