#pragma once
// The tangram's award: 30 points for a solved stage, one point less for every 20 s of training
// time (not below 0), back to 30 after each solved stage; the 20-s rhythm runs through the whole
// training (a solved stage does not restart it). The award paid goes into the training's game
// score; a stage finished after the training's end step pays nothing.
#include "core/BasicObject.h"

namespace platform {
class Text;
}
class TangramSceneManager;

class ScoreManager : public BasicObject {
public:
    static constexpr int kFullAward = 30;
    static constexpr float kDropSeconds = 20.0f;

    platform::Ref<platform::Text> scoreText;
    platform::Ref<platform::Text> acquireScoreText;
    int score = 0;
    int scoreValue = kFullAward;
    float time = 0;
    platform::Ref<TangramSceneManager> tangramSceneManager;

    // First frame: the sum (0) and the award (30) on the HUD.
    void Start() override;
    // The award's clock, while a training runs.
    void Update() override;
    // Pays the current award (while the training runs) and restores the full one.
    void AcquireScore();
    // One point less now (when above 0), and the 20-s count starts over.
    void DecreaseScore();
};
