#pragma once
// The fire scene ("VEK-Fire", opened from a menu button): a level-reward scene in which a fire
// cooks a batch of six foods. Each tick with a level, while the fire is idle, makes it flare up
// to the level's size, sound, light and flame rate, cooks the next food of the batch and lets
// it die down; level 4 or 5, or the sixth food, serves the whole batch, counts six more foods
// served and lays out a fresh, reshuffled batch.
#include <string>
#include <vector>

#include "games/eeg/LevelRewardSceneManager.h"
#include "platform/engine/Object.h"
#include "platform/time/Routine.h"

namespace platform {
class AudioSource;
class Light;
class ParticleSystem;
class Text;
}  // namespace platform

class FireMgr : public LevelRewardSceneManager {
public:
    static constexpr const char* kTrainName = "VEK-Fire";
    static constexpr int kBatchSize = 6;

    // The fire at rest.
    static constexpr float kRestScale = 0.25f;
    static constexpr float kRestVolume = 0.1f;
    static constexpr float kRestLightRange = 1.0f;
    static constexpr float kRestRate1 = 2.0f;
    static constexpr float kRestRate2 = 1.0f;

    // The arguments of _cChangeFire for one level.
    struct FireRow {
        float _FxScale;
        float _Sfxvolume;
        float _lightRange;
        int fx1_ot;
        int fx2_ot;
        bool _cook;
    };
    // The row of a level 1 to 5 (null for any other level).
    static const FireRow* Row(int level);

    // ---- fields (scene-set unless a value is given; _StartBtn, _Score_txt and _currentScore
    // are the level-reward base's) ----
    platform::Ref<platform::Light> _fireLight;
    // The fire: children 0 and 1 carry the flame systems, the object itself the fire's sound.
    platform::Ref<platform::GameObject> _FireFX;
    platform::Ref<platform::ParticleSystem> _fireFx_1;
    platform::Ref<platform::ParticleSystem> _fireFx_2;
    platform::Ref<platform::AudioSource> _fireSfx;
    bool _isAction = false;
    // The six foods in cooking order: child 0 raw, child 1 cooked, child 2 the cooking effect.
    std::vector<platform::Ref<platform::GameObject>> _FoodsList;
    std::vector<platform::Ref<platform::GameObject>> _FoodCookFX;
    platform::Ref<platform::Text> _FoodCount_txt;
    int _FoodCount = 0;
    int _CurrentFoodCount = 0;

protected:
    std::string TrainingName() const override { return kTrainName; }
    void InformCurScore() override;
    void StopTrain() override { TrainSceneManager::StopTrain(); }
    void _init() override;
    void _StartGame() override;

    platform::Routine _cChangeFire(float _FxScale, float _Sfxvolume, float _lightRange, int fx1_ot, int fx2_ot,
                                   bool _cook);

private:
    // The fire's size, sound, light and flame rates.
    void SetFire(float scale, float volume, float lightRange, float rate1, float rate2);
    void SetFoodCooked(platform::GameObject* food, bool cooked);
};
