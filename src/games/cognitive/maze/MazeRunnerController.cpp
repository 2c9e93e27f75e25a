/*
 * Turns and moves the runner once per frame from the summed touch pad and axis values. Awake has
 * to run first, as it fetches the transform and the character controller that Update uses.
 */
#include "games/cognitive/maze/MazeRunnerController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/GameControls.h"
#include "platform/ui/TouchAxis.h"

using platform::GameControls;
using platform::GameKey;

void MazeRunnerController::Awake() {
    controller = GetComponent<platform::CharacterController>();
    m_Transform = &transform();
}

void MazeRunnerController::Update() {
    platform::Vector2 pad = platform::TouchAxis::Get("DPad");
    float h = pad.x + GameControls::GetAxis("Horizontal");
    float v = pad.y + GameControls::GetAxis("Vertical");
    // The turn comes before the move, so forward() and right() already follow the new heading; it
    // also happens when there is no character controller.
    if (v != 0) m_Transform->Rotate({0, h, 0});
    float factor = GameControls::GetKey(GameKey::LeftShift) || GameControls::GetKey(GameKey::RightShift) ? 2.0f : 1.0f;
    platform::CharacterController* cc = controller.get();
    if (!cc) return;
    platform::Vector3 move = (v * m_Transform->forward() + h * m_Transform->right()) * kSpeed * factor *
                             static_cast<float>(platform::Time::deltaTime());
    cc->Move(move);
}
