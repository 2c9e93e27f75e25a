/*
 * Reports a failed round to the current training scene when the ball enters; null colliders and
 * other objects are ignored.
 */
#include "games/cognitive/golf/LimitController.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "session/TrainSceneManager.h"

void LimitController::OnTriggerEnter(platform::Collider* other) {
    if (!other || !other->gameObject() || !other->gameObject()->CompareTag("GolfBall")) return;
    if (TrainSceneManager* m = currentTrainSceneManager.get()) m->RoundFail();
}
