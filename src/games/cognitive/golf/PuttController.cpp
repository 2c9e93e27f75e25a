/*
 * Forwards the swing's animation events to the current training scene. The constructor binds each
 * handler to a string name, so an event has to use exactly that spelling, and renaming a handler
 * must not change its string by accident. The scene is looked up at every call, so none is cached
 * here.
 */
#include "games/cognitive/golf/PuttController.h"

#include "session/TrainSceneManager.h"

PuttController::PuttController() {
    RegisterMethod("BallHit", &PuttController::BallHit);
    RegisterMethod("BallHitSound", &PuttController::BallHitSound);
    RegisterMethod("AfterSwing", &PuttController::AfterSwing);
    RegisterMethod("CheckPuttFail", &PuttController::CheckPuttFail);
    RegisterMethod("StartCameraFollow", &PuttController::StartCameraFollow);
}

void PuttController::BallHit() {
    if (TrainSceneManager* m = currentTrainSceneManager.get()) m->BallHit();
}
void PuttController::BallHitSound() {
    if (TrainSceneManager* m = currentTrainSceneManager.get()) m->BallHitSound();
}
void PuttController::AfterSwing() {
    if (TrainSceneManager* m = currentTrainSceneManager.get()) m->AfterSwing();
}
void PuttController::CheckPuttFail() {
    if (TrainSceneManager* m = currentTrainSceneManager.get()) m->CheckPuttFail();
}
void PuttController::StartCameraFollow() {
    if (TrainSceneManager* m = currentTrainSceneManager.get()) m->StartCameraFollow();
}
