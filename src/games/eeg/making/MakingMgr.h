#pragma once
// The making scene ("VEK-Making", opened from a menu button): a level-reward scene in which one
// of six objects materialises out of a dissolve effect. Each tick with a level, while no step
// runs, brings the current object in to a degree set by the level and lets it fade out again;
// level 4 or 5 brings it in completely, holds it longer and moves on to the next object. The
// objects come in a shuffled order that stays for the whole training.
#include <string>
#include <vector>

#include "games/eeg/LevelRewardSceneManager.h"
#include "platform/engine/Object.h"
#include "platform/media/ShaderMaterial.h"
#include "platform/time/Routine.h"

namespace platform {
class MeshRenderer;
}

class MakingMgr : public LevelRewardSceneManager {
public:
    static constexpr const char* kTrainName = "VEK-Making";
    // The dissolve material's float: 1 gone, 0 whole.
    static constexpr const char* kCutoff = "_Cutoff";

    struct MakingRow {
        float deepest;  // the deepest "_Cutoff" reached
        float hold;     // seconds
        bool next;      // move on to the next object afterwards
    };
    // The row of a level 1 to 5 (null for any other level).
    static const MakingRow* Row(int level);

    // ---- fields (scene-set unless a value is given; _StartBtn, _Score_txt and _currentScore
    // are the level-reward base's) ----
    platform::Ref<platform::GameObject> _Obj;
    std::vector<platform::Ref<platform::MeshRenderer>> _ObjMeshRenderers;
    platform::ShaderMaterialPtr _Dissolve_mat;
    bool _isChange = false;
    int _currentIdx = 0;
    bool _NextIdx = false;

protected:
    std::string TrainingName() const override { return kTrainName; }
    void InformCurScore() override;
    // The base's end step, then _init (the stage hidden, the objects reshuffled).
    void StopTrain() override;
    void _init() override;
    void _StartGame() override;

    platform::Routine _cChange_Dissolve_value(float _Lv);
};
