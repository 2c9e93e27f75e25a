/*
 * Moves the golf ball between two layers as it enters and leaves this trigger; both handlers share
 * one tag filter, so a null collider or an object without the tag changes nothing.
 */
#include "games/cognitive/golf/ChangeBallLayerController.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace {
platform::GameObject* Ball(platform::Collider* c) {
    platform::GameObject* g = c ? c->gameObject() : nullptr;
    return g && g->CompareTag("GolfBall") ? g : nullptr;
}
}  // namespace

void ChangeBallLayerController::OnTriggerEnter(platform::Collider* other) {
    if (platform::GameObject* ball = Ball(other)) ball->layer = LayerOnEnter;
}

void ChangeBallLayerController::OnTriggerExit(platform::Collider* other) {
    if (platform::GameObject* ball = Ball(other)) ball->layer = LayerOnExit;
}
