#pragma once
// The archery game ("VEK-Archery", build index 15, training number 8). The player shoots with
// a button; the score of the latest tick at the shot chooses the arrow's path and so its
// points, which go into the training's game score and a bonus tally. When the quiver is empty
// with more than 4 s of training left and a tally of at least 50, a bonus popup (holding time)
// grants 10, 20 or 30 more arrows; otherwise the training ends. The only EEG-driven game whose
// points are uploaded.
#include <string>

#include "games/eeg/EegGameSceneManager.h"
#include "platform/engine/Object.h"

namespace platform {
class Text;
}

class ArcherController;

class ArcherySceneManager : public EegGameSceneManager {
public:
    static constexpr const char* kTrainName = "VEK-Archery";

    // ---- fields ----
    platform::Ref<platform::GameObject> shootButton;
    platform::Ref<platform::GameObject> bonusPopup;
    platform::Ref<platform::Text> bonusText;
    platform::Ref<platform::Text> levelText;
    platform::Ref<ArcherController> archer;
    int iBonusScore = 0;
    int iBonusArrow = 0;
    // The bonus popup is open, or was covered by the pause popup before it was confirmed.
    bool bBonusOffered = false;

    // Bonus arrows for a tally: below 50 none; 50 to 100 10; 101 to 200 20; above 200 30.
    static int BonusArrows(int tally);

    // Bound to the shoot button: the archer shoots with the latest tick's score. Only while the
    // training runs: once its end step has fixed the result, no arrow adds to it.
    void ShootButtonClicked();
    // Bound to the bonus popup's button.
    void BonusConfirmButtonClicked();
    void TransactScore(int added);
    // The end of the quiver: 1 s later, the bonus popup or the end of the training.
    platform::Routine CheckBonus();

protected:
    std::string TrainingName() const override { return kTrainName; }
    void SceneInit() override;
    // The score is read at the shot, not at the tick.
    void InformCurScore() override {}
    void PostStartTrain() override;
    // Continuing from the pause popup brings back a bonus popup that the pause covered: the
    // quiver is empty, and only the bonus goes on with the game.
    void PostContinueBottonClicked() override;
};
