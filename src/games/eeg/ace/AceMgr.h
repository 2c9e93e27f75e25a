#pragma once
// The jet dog-fight ("VEK-Ace", opened from a menu button): a level-reward scene. The player's
// jet flies behind an enemy jet. Each tick with a level, while no manoeuvre runs, applies the
// level's row (speed lines, cloud speeds, how far the enemy breaks away, the reticle's size,
// hold and colour, music volume) and plays one manoeuvre: the jet banks left or right while the
// enemy breaks away the other way and the reticle scales; at levels 4 and 5 two missiles
// destroy the enemy, which then flies back in. The distance to the enemy shows all the time.
#include <string>
#include <vector>

#include "games/eeg/LevelRewardSceneManager.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "platform/media/Assets.h"
#include "platform/time/Routine.h"

namespace platform {
class AudioSource;
class Image;
class ParticleSystem;
class Text;
}  // namespace platform

class AceMgr : public LevelRewardSceneManager {
public:
    static constexpr const char* kTrainName = "VEK-Ace";

    enum class AerobaticsType { Left = 0, Right = 1 };
    enum class missileAttackType { Doubleshot = 0, QuadShot = 1 };

    // The values a tick of one level applies.
    struct LevelRow {
        float speedLinesPerSecond;
        float topCloudsSpeed;
        float bottomCloudsSpeed;
        platform::Vector3 enemyBreakAway;
        float enemyRoll;
        float reticleSize;
        float hold;
        platform::Color reticleColour;
        float musicVolume;
        bool missiles;
    };
    // The row of a level 1 to 5 (null for any other level).
    static const LevelRow* Row(int level);

    AceMgr();

    // ---- fields (scene-set unless a value is given; _StartBtn, _Score_txt and _currentScore
    // are the level-reward base's) ----
    platform::Ref<platform::Text> _distance_txt;
    platform::Ref<platform::GameObject> _MainCam;
    platform::Ref<platform::GameObject> _Hud;
    // The player's jet: child 0 -> child 0 -> children 0 and 1 carry the wing trails.
    platform::Ref<platform::GameObject> _Obj;
    // The enemy: children 0 and 1 its body; the first child of child 2 the explosion.
    platform::Ref<platform::GameObject> _Enemy;
    platform::Ref<platform::GameObject> _FocusAim_rect;
    platform::Ref<platform::Image> _Anim_sp;
    platform::Ref<platform::ParticleSystem> _SpeedFx;
    platform::Ref<platform::ParticleSystem> _TopClouds;
    platform::Ref<platform::ParticleSystem> _BottomClouds;
    platform::Ref<platform::ParticleSystem> _Rwing;
    platform::Ref<platform::ParticleSystem> _Lwing;
    // At least 2 missiles; each has its flame as child 1.
    std::vector<platform::Ref<platform::GameObject>> _missileList;
    std::vector<platform::Vector3> _missileStartPos;
    platform::Ref<platform::AudioSource> _SFX_0_AudioSource;
    platform::Ref<platform::AudioSource> _SFX_1_AudioSource;
    platform::Ref<platform::AudioSource> _BGMAudioSource;
    // 0 the enemy's approach, 1 the intro's second sound, 2 the missile launch, 3 the explosion.
    std::vector<platform::AudioClipPtr> _SFXclips;
    std::vector<platform::AudioClipPtr> _BGMclips;
    bool _isAction = false;
    platform::Vector3 _Enemy_posV3{0, 0, 0};
    float _Enemy_RotZ = 0;
    float _prove_z = 65;
    float _animSize = 0.1f;
    float _FocusTime = 1;
    bool _MissileLockOn = false;
    missileAttackType _attackType = missileAttackType::Doubleshot;

    // Every frame: the distance between the jets, "F1" and "m".
    void Update() override;

protected:
    std::string TrainingName() const override { return kTrainName; }
    void SceneInit() override;
    void InformCurScore() override;
    void _init() override;
    void _StartGame() override;

    platform::Routine _cStartGame();
    platform::Routine _cAerobatics(AerobaticsType type);
    platform::Routine _cTargetAerobatics(AerobaticsType type);
    platform::Routine _cFocusAim(int _FocusLv);
    platform::Routine _cMissileMove(float _cFocusTime, missileAttackType type);

private:
    void ApplyRow(const LevelRow& row);
    void PlayClip(platform::AudioSource* source, const std::vector<platform::AudioClipPtr>& clips, std::size_t index);
};
