#include "games/eeg/LevelRewardSceneManager.h"

#include "games/eeg/LevelPointsTable.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

LevelRewardSceneManager::LevelRewardSceneManager() {
    RegisterMethod("_StartButtonClicked", &LevelRewardSceneManager::_StartButtonClicked);
}

void LevelRewardSceneManager::SceneInit() {
    WireStartBtn();
    _init();
}

void LevelRewardSceneManager::StartTrain() {
    TrainSceneManager::StartTrain();
    _StartGame();
}

void LevelRewardSceneManager::_StartButtonClicked() {
    InitBrainSDK();
    // With the HUD start button as _StartBtn, the full start of this same press has prepared
    // the training already; preparing it again would restart the EEG recording and raise the
    // band-lost dialog a second time.
    if (trainPhase() == TrainPhase::Running && bTraining) {
        platform::Log::Info(trainName + ": the training is already prepared");
        return;
    }
    PrepareTrain(0);
}

void LevelRewardSceneManager::WireStartBtn() {
    platform::Button* button = _StartBtn.get();
    if (!button) {
        platform::Log::Warning(trainName + ": no _StartBtn in the scene");
        return;
    }
    std::weak_ptr<platform::LifeToken> life = Token();
    button->onClick.Subscribe([this, life] {
        auto alive = life.lock();
        if (alive && alive->alive) _StartButtonClicked();
    });
}

int LevelRewardSceneManager::AddLevelPoints(int level) {
    const int points = LevelPointsTable::Points(level);
    _currentScore += points;
    return points;
}

void LevelRewardSceneManager::ShowScore() {
    if (platform::Text* t = _Score_txt.get()) t->SetText(std::to_string(_currentScore));
}

void LevelRewardSceneManager::ResetScore() {
    _currentScore = 0;
    ShowScore();
}
