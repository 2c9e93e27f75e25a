/*
 * Passes a contact on to the current training scene only when the other object exists and carries
 * the ball's tag.
 */
#include "games/cognitive/golf/HoleInController.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"
#include "session/TrainSceneManager.h"

void HoleInController::OnCollisionEnter(const platform::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("GolfBall")) return;
    if (TrainSceneManager* m = currentTrainSceneManager.get()) m->BallInHole();
}
