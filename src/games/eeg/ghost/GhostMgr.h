#pragma once
// The ghost scene ("VEK-Ghost", opened from a menu button; build index 24 in this build): a
// level-reward scene. Six ghosts wander; each tick with a level of 1 or more adds the level's
// points to the scene's own score and catches the next ghost in a fixed cycle with the catch
// effect of the level (level - 1; effect 0 above level 5). The points never reach the game
// score: the training uploads a game score of 0. The stop leaves the ghosts as they are.
#include <string>
#include <vector>

#include "games/eeg/LevelRewardSceneManager.h"
#include "platform/engine/Object.h"

namespace platform {
class Light;
}

class GhostMgr : public LevelRewardSceneManager {
public:
    static constexpr const char* kTrainName = "VEK-Ghost";
    // The ghosts caught in turn.
    static constexpr int kCycle = 6;

    // ---- fields (scene-set: _StartBtn, _Score_txt, _pointLight, _Obj) ----
    platform::Ref<platform::Light> _pointLight;
    platform::Ref<platform::GameObject> _Obj;
    std::vector<platform::Ref<platform::GameObject>> _GhostList;
    int _currentObjIdx = 0;

    // The catch effect of a level: level - 1 for 1 to 5, 0 above.
    static int EffectOf(int level);

protected:
    std::string TrainingName() const override { return kTrainName; }
    void InformCurScore() override;
    // The ghosts into _GhostList, their effects 0 and 1 hidden, the ghosts hidden.
    void _init() override;
    // Every ghost shown, the light at 1, the score at 0.
    void _StartGame() override;

private:
    // Ghosts in the catch cycle: six, or fewer when the scene has fewer.
    int CycleLength() const;
};
