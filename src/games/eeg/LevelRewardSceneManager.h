#pragma once
// The family of the level-reward scenes (jet dog-fight, fire, ghost, making, topography): each
// tick with a level 1 to 5 adds LevelPointsTable points to the scene's own counter
// _currentScore (shown in _Score_txt when the scene's visual step reaches its moment) and plays
// a timed visual step; a score of 0 or below does nothing. None of them adds to the training's
// game score.
//
// The start: the HUD start button runs the training base's full start, whose StartTrain hook
// runs the base's StartTrain and then _StartGame. The scene's own _StartBtn runs
// _StartButtonClicked: InitBrainSDK, then PrepareTrain(0) unless this very press has already
// prepared the running training (the scenes use the HUD start button as _StartBtn, so one press
// reaches both handlers).
//
// A scene overrides _init (the state before the start), _StartGame (the start of play) and
// InformCurScore (the tick); its SceneInit runs WireStartBtn and _init, in the order it needs.
#include "games/eeg/EegGameSceneManager.h"
#include "platform/engine/Object.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

class LevelRewardSceneManager : public EegGameSceneManager {
public:
    LevelRewardSceneManager();

    // ---- fields (scene-set) ----
    platform::Ref<platform::Button> _StartBtn;
    platform::Ref<platform::Text> _Score_txt;
    int _currentScore = 0;

protected:
    // Wires _StartBtn, then _init.
    void SceneInit() override;
    // The base's StartTrain, then _StartGame.
    void StartTrain() override;

    virtual void _init() {}
    virtual void _StartGame() {}
    void _StartButtonClicked();

    // _StartBtn's press runs _StartButtonClicked (a missing button is logged).
    void WireStartBtn();
    // _currentScore grows by the points of `level`; returns them.
    int AddLevelPoints(int level);
    // _Score_txt shows _currentScore.
    void ShowScore();
    // _currentScore = 0, shown as "0".
    void ResetScore();
};
