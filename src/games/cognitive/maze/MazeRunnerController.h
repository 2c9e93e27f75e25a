#pragma once
// The maze runner's movement: the on-screen d-pad "DPad" plus the axes "Horizontal" and
// "Vertical" move it along its own axes at 8 units a second (twice that while Shift is held),
// sliding along the walls; while it moves ahead or back, the sideways value also turns it (in
// degrees per frame).
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class CharacterController;
class Transform;
}  // namespace platform

class MazeRunnerController : public platform::Component {
public:
    static constexpr float kSpeed = 8.0f;

    platform::Ref<platform::CharacterController> controller;
    platform::Transform* m_Transform = nullptr;

    void Awake() override;
    void Update() override;
};
