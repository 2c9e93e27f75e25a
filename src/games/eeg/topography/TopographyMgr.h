#pragma once
// The topography scene ("VEK-Topography", opened from a menu button; build index 25 in this
// build): a level-reward scene. Nine terrain stages, in an order shuffled at each game start,
// each with five groups of pieces. Every tick with a level of 1 or more adds the level's points
// to the scene's own score; while no group is growing it also grows the next group of the stage
// on show, piece by piece, a quarter second each, and shows the score when the group is done.
// After the fifth group the finished stage stays 5 s, plays its hiding animation ("Hide") and
// the next stage shows; after the ninth the shuffled order repeats. The points never reach the
// game score: the training uploads a game score of 0.
#include <map>
#include <string>
#include <vector>

#include "games/eeg/LevelRewardSceneManager.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

class TopographyMgr : public LevelRewardSceneManager {
public:
    static constexpr const char* kTrainName = "VEK-Topography";
    static constexpr int kStageCount = 9;
    static constexpr int kGroupCount = 5;
    // One piece grows in this time; the finished stage stays, then its hiding plays.
    static constexpr double kPieceSeconds = 0.25, kFinishedStageSeconds = 5.0, kHideSeconds = 0.5;

    // ---- fields (scene-set: _StartBtn, _Score_txt) ----
    std::vector<platform::Ref<platform::GameObject>> _ObjList;
    int _currentStageNum = 0;
    int _currentLv = 0;
    bool _isChange = false;

    // The stage on show (null before the start).
    platform::GameObject* CurrentStage() const;

protected:
    std::string TrainingName() const override { return kTrainName; }
    void InformCurScore() override;
    // Stops the loop at once (no later tick) and hides the terrain, then the base's end step.
    void StopTrain() override;
    void _init() override { _Init(); }
    void _StartGame() override;

    // The nine stages into _ObjList, each hidden with its five groups.
    void _Init();
    // Grows group _Lv of the current stage.
    platform::Routine _ChangeObj(int _Lv);
    // Shows the stage of _currentStageNum (back to the first after the last).
    void _NextStage();

private:
    // Hides every stage, group and piece.
    void HideTerrain();
    // Hides the groups and pieces of one stage.
    static void HideGroups(platform::GameObject* stage);
    // Each piece's scale as set in the scene, noted at set-up.
    std::map<const platform::GameObject*, platform::Vector3> pieceScale_;
};
