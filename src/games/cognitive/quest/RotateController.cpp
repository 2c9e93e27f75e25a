/*
 * Turns its object while bRotating is set, scaling each step by frame time so that the speed does
 * not depend on the frame rate; stopping discards the accumulated turn.
 */
#include "games/cognitive/quest/RotateController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void RotateController::StartRotate() {
    _rotation = platform::Vector3{0, 1, 0};
    bRotating = true;
}

void RotateController::StopRotate() {
    bRotating = false;
    transform().SetRotation(platform::math::Identity());
}

void RotateController::Update() {
    if (!bRotating) return;
    const float step = _speed * static_cast<float>(platform::Time::deltaTime());
    transform().Rotate(_rotation * step);
}
