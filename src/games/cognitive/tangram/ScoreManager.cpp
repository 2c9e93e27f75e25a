/*
 * Keeps the player's sum and the award that shrinks while a stage is unsolved. Time in Update and
 * calls to DecreaseScore lower the award; AcquireScore moves it into the sum and the training's
 * score, then restores it.
 */
#include "games/cognitive/tangram/ScoreManager.h"

#include <string>

#include "games/cognitive/tangram/TangramSceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

void ScoreManager::Start() {
    if (platform::Text* t = scoreText.get()) t->SetText(std::to_string(score));
    if (platform::Text* t = acquireScoreText.get()) t->SetText(std::to_string(scoreValue));
}

void ScoreManager::Update() {
    if (!bTraining) {
        // Holding the clock at 0 outside a training gives the first drop a full interval.
        time = 0;
        return;
    }
    time += static_cast<float>(platform::Time::deltaTime());
    if (time >= kDropSeconds && scoreValue > 0) {
        scoreValue -= 1;
        time = 0;
    }
}

void ScoreManager::AcquireScore() {
    TangramSceneManager* m = tangramSceneManager.get();
    // A stage finished after the training's end step pays nothing: the result that is uploaded
    // and shown in the report is already fixed.
    if (m && m->trainPhase() != TrainSceneManager::TrainPhase::Running) {
        platform::Log::Info("Tangram: the training has ended; the award of " + std::to_string(scoreValue) +
                            " is not paid");
        scoreValue = kFullAward;
        return;
    }
    score += scoreValue;
    if (platform::Text* t = scoreText.get()) t->SetText(std::to_string(score));
    // The payment comes before the reset below, because AddScore needs the award just earned.
    // Without a scene manager the award counts only in the local sum.
    if (m) m->AddScore(scoreValue);
    scoreValue = kFullAward;
}

void ScoreManager::DecreaseScore() {
    if (scoreValue > 0) {
        scoreValue -= 1;
        time = 0;
    }
}
