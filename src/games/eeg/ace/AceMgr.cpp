/*
 * Stages a jet chase whose manoeuvres are set off by the training's score ticks. _StartGame resets
 * the scene and runs the fly-in; after that, a tick of level 1 to 5 copies its table row into the
 * fields and starts three coroutines side by side, for jet and camera, enemy, and reticle. They
 * share _FocusTime, which keeps their swerve, hold and return together. _isAction turns further
 * ticks away until the enemy's routine ends. At levels 4 and 5 the jet's routine also launches
 * missiles.
 */
#include "games/eeg/ace/AceMgr.h"

#include <array>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleModules.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::Color;
using platform::GameObject;
using platform::Vector3;

namespace {

constexpr float kReticleRest = 0.1f;

// A null parent gives null, so nested calls need no test between them. The index must not be
// negative, as only its upper end is checked.
GameObject* Child(GameObject* go, int index) {
    return (go && index < go->childCount()) ? go->GetChild(index) : nullptr;
}

void SetShown(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

GameObject* ObjectOf(platform::Component* c) { return c ? c->gameObject() : nullptr; }

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// pointer. Its values are positional and must follow the field order of LevelRow. Only the rows
// for levels 4 and 5 carry missiles.
const AceMgr::LevelRow* AceMgr::Row(int level) {
    static const std::array<LevelRow, 5> rows = {{
        {10, 1, 2, {7.5f, 2.5f, 65}, 12, 0.07f, 1.0f, Color(1, 1, 1, 1), 0.4f, false},
        {15, 2, 4, {7.5f, 2.5f, 55}, 12, 0.07f, 1.0f, Color(1, 1, 1, 1), 0.6f, false},
        {20, 4, 8, {7.5f, 2.5f, 45}, 12, 0.1f, 1.0f, Color(1, 1, 1, 1), 0.8f, false},
        {25, 8, 16, {7.5f, 2.5f, 35}, 40, 0.13f, 0.8f, Color(0, 1, 0, 1), 1.0f, true},
        {30, 16, 32, {7.5f, 2.5f, 15}, 17, 0.15f, 0.5f, Color(1, 0, 0, 1), 1.0f, true},
    }};
    if (level < 1 || level > 5) return nullptr;
    return &rows[static_cast<std::size_t>(level - 1)];
}

AceMgr::AceMgr() { RegisterRoutine("_cStartGame", &AceMgr::_cStartGame); }

void AceMgr::PlayClip(platform::AudioSource* source, const std::vector<platform::AudioClipPtr>& clips, std::size_t index) {
    if (!source) return;
    // A missing clip leaves the source with its present clip and playback.
    if (index >= clips.size() || !clips[index]) {
        platform::Log::Warning("Ace: no clip " + std::to_string(index));
        return;
    }
    source->clip = clips[index];
    source->Play();
}

void AceMgr::SceneInit() {
    if (platform::AudioSource* bgm = _BGMAudioSource.get()) {
        bgm->volume = 0.6f;
        PlayClip(bgm, _BGMclips, 0);
    }
    // These positions, 5 units above the missiles' places in the scene, are where _cMissileMove
    // puts the missiles after a flight.
    for (auto& missile : _missileList)
        if (GameObject* go = missile.get()) _missileStartPos.push_back(go->transform().position() + Vector3(0, 5, 0));
    WireStartBtn();
    // The trails are found by child order, left before right, under the jet's first child;
    // reordering the jet's hierarchy would pick other objects.
    GameObject* trails = Child(Child(_Obj.get(), 0), 0);
    if (GameObject* l = Child(trails, 0)) _Lwing = l->GetComponent<platform::ParticleSystem>();
    if (GameObject* r = Child(trails, 1)) _Rwing = r->GetComponent<platform::ParticleSystem>();
    if (!_Lwing || !_Rwing) platform::Log::Warning("Ace: the jet has no wing trails");
    _init();
}

// Runs at scene set-up and again at each start of play. The jet waits 5 units below flight height,
// where _cStartGame picks it up.
void AceMgr::_init() {
    if (GameObject* jet = _Obj.get()) jet->transform().SetPosition({0, -5, 0});
    SetShown(_Hud.get(), false);
    SetShown(ObjectOf(_SpeedFx.get()), false);
    SetShown(ObjectOf(_distance_txt.get()), false);
}

void AceMgr::_StartGame() {
    _init();
    StartCoroutine(_cStartGame(), "_cStartGame");
}

void AceMgr::Update() {
    platform::Text* t = _distance_txt.get();
    GameObject* enemy = _Enemy.get();
    GameObject* jet = _Obj.get();
    if (!t || !enemy || !jet) return;
    // This is the straight-line distance: an enemy at (0, 2.5, 65) and a jet at the origin give
    // 65.0m.
    const float d = platform::math::Distance(enemy->transform().position(), jet->transform().position());
    t->SetText(FixedText(d, 1) + "m");
}

// Must run before the manoeuvre's coroutines start, because they take their target, roll, reticle
// size and hold from these fields.
void AceMgr::ApplyRow(const LevelRow& row) {
    if (auto* m = platform::ParticleModules::Of(_SpeedFx.get())) m->rateOverTime = row.speedLinesPerSecond;
    if (auto* m = platform::ParticleModules::Of(_TopClouds.get())) m->simulationSpeed = row.topCloudsSpeed;
    if (auto* m = platform::ParticleModules::Of(_BottomClouds.get())) m->simulationSpeed = row.bottomCloudsSpeed;
    _Enemy_posV3 = row.enemyBreakAway;
    _Enemy_RotZ = row.enemyRoll;
    _animSize = row.reticleSize;
    _FocusTime = row.hold;
    if (platform::Image* img = _Anim_sp.get()) img->color = row.reticleColour;
    if (platform::AudioSource* bgm = _BGMAudioSource.get()) bgm->volume = row.musicVolume;
    // The flag is only raised here; _cTargetAerobatics lowers it at the end, so a row without
    // missiles finds it down.
    if (row.missiles) {
        _MissileLockOn = true;
        _attackType = missileAttackType::Doubleshot;
    }
}

void AceMgr::InformCurScore() {
    const int level = CurLevel();
    // Ticks during the fly-in or a running manoeuvre are dropped, not queued: they bring neither
    // points nor movement.
    if (level <= 0 || _isAction) return;
    const LevelRow* row = Row(level);
    if (!row) return;
    if (_Lwing) _Lwing->Play();
    if (_Rwing) _Rwing->Play();
    if (audioSource && ding) audioSource->PlayOneShot(ding);
    LogLevel(level);
    AddLevelPoints(level);
    ApplyRow(*row);
    // Raised before the coroutines start, since _cTargetAerobatics is the one that lowers it.
    _isAction = true;
    // One draw serves both routines, so the two aircraft part: for Left the jet goes to x -10 and
    // the enemy to x 7.5. The upper bound is exclusive, so the draw is 0 or 1.
    const AerobaticsType m = platform::Random::Range(0, 2) == 0 ? AerobaticsType::Left : AerobaticsType::Right;
    StartCoroutine(_cAerobatics(m), "_cAerobatics");
    StartCoroutine(_cTargetAerobatics(m), "_cTargetAerobatics");
    StartCoroutine(_cFocusAim(level), "_cFocusAim");
}

platform::Routine AceMgr::_cStartGame() {
    // Holds off ticks for the whole fly-in, about 4 s: 1.5 s for the jet's rise and 2.5 s for the
    // enemy's approach.
    _isAction = true;
    co_await Phase(1.5, [this](double t) {
        if (GameObject* jet = _Obj.get()) jet->transform().SetPosition({0, Mix(-5, 0, K(t, 1.5)), 0});
    });
    SetShown(_Hud.get(), true);
    PlayClip(_SFX_0_AudioSource.get(), _SFXclips, 0);
    PlayClip(_SFX_1_AudioSource.get(), _SFXclips, 1);
    // The enemy comes from behind and above, at z -90, and passes the jet to its place ahead at z
    // 65.
    co_await Phase(2.5, [this](double t) {
        const double k = K(t, 2.5);
        if (GameObject* e = _Enemy.get()) e->transform().SetPosition({0, Mix(20, 2.5f, k), Mix(-90, 65, k)});
    });
    ResetScore();
    SetShown(ObjectOf(_SpeedFx.get()), true);
    SetShown(ObjectOf(_distance_txt.get()), true);
    // This rate lasts until the first manoeuvre, when ApplyRow sets the level's own.
    if (auto* m = platform::ParticleModules::Of(_SpeedFx.get())) m->rateOverTime = 10;
    _isAction = false;
}

platform::Routine AceMgr::_cAerobatics(AerobaticsType type) {
    const float s = type == AerobaticsType::Left ? 1.0f : -1.0f;
    // The sign s mirrors the whole pose. At full swing, Left turns the camera by 5 and 10 degrees,
    // moves the jet to x -10 and rolls it by -45; Right negates all four.
    auto pose = [this, s](float camY, float camZ, float jetX, float jetRoll) {
        if (GameObject* cam = _MainCam.get()) cam->transform().SetLocalEulerAngles({0, s * camY, s * camZ});
        if (GameObject* jet = _Obj.get()) {
            jet->transform().SetPosition({-s * jetX, 0, 0});
            jet->transform().SetLocalEulerAngles({0, 0, -s * jetRoll});
        }
    };
    co_await Phase(1.0, [pose](double t) {
        const float a = static_cast<float>(K(t, 1.0));
        pose(5 * a, 10 * a, 10 * a, 45 * a);
    });
    // Tested after the swing out, so the missiles leave as the hold begins, while the enemy stands
    // at its break-away point.
    if (_MissileLockOn) StartCoroutine(_cMissileMove(_FocusTime, _attackType), "_cMissileMove");
    co_await platform::WaitForSeconds(_FocusTime);
    co_await Phase(1.0, [pose](double t) {
        const float a = static_cast<float>(K(t, 1.0));
        // The arguments run from the full pose back to 0, which leaves jet and camera level and
        // the jet at the origin.
        pose(5 - 5 * a, 10 - 10 * a, 10 - 10 * a, 45 - 45 * a);
    });
    co_await platform::NextFrame();
}

platform::Routine AceMgr::_cTargetAerobatics(AerobaticsType type) {
    const float s = type == AerobaticsType::Left ? 1.0f : -1.0f;
    // The target is copied, so the way out and the way back use the same point.
    const Vector3 to = _Enemy_posV3;
    const float startZ = _prove_z;
    co_await Phase(1.0, [this, s, to, startZ](double t) {
        // Sideways movement and roll finish in half a second, the depth change in a full one. At
        // 0.25 s on level 1, u is 0.5 and v is 0.25, so x has reached 3.75 of 7.5.
        const double u = K(t, 0.5), v = K(t, 1.0);
        if (GameObject* e = _Enemy.get()) {
            e->transform().SetPosition({s * to.x * static_cast<float>(u), s * to.y * static_cast<float>(u), Mix(startZ, to.z, v)});
            e->transform().SetLocalEulerAngles({0, 0, s * _Enemy_RotZ * static_cast<float>(u)});
        }
    });
    co_await platform::WaitForSeconds(_FocusTime);
    // Both branches below bring the enemy back to this depth, from which the next manoeuvre
    // starts.
    _prove_z = 65;
    if (_MissileLockOn) {
        GameObject* e = _Enemy.get();
        GameObject* explosion = Child(Child(e, 2), 0);
        // Child 2 stays untouched, because hiding it would hide the explosion beneath it.
        SetShown(Child(e, 0), false);
        SetShown(Child(e, 1), false);
        SetShown(explosion, true);
        if (auto* ps = explosion ? explosion->GetComponent<platform::ParticleSystem>() : nullptr) ps->Play();
        PlayClip(_SFX_1_AudioSource.get(), _SFXclips, 3);
        platform::Log::Info("Bang~~~~~~~~~~~~~~~~~~");
        // With missiles the new score appears at the hit. The call after the branches shows the
        // same number, as no tick can add points meanwhile.
        ShowScore();
        co_await platform::WaitForSeconds(2);
        // Fetched again because the enemy may have been destroyed during the wait.
        e = _Enemy.get();
        if (e) e->transform().SetPosition({0, 20, -90});
        SetShown(Child(e, 0), true);
        SetShown(Child(e, 1), true);
        SetShown(Child(Child(e, 2), 0), false);
        PlayClip(_SFX_0_AudioSource.get(), _SFXclips, 0);
        // The replacement enemy flies the same path as in _cStartGame, with its roll cleared.
        co_await Phase(2.5, [this](double t) {
            const double k = K(t, 2.5);
            if (GameObject* en = _Enemy.get()) {
                en->transform().SetLocalEulerAngles({0, 0, 0});
                en->transform().SetPosition({0, Mix(20, 2.5f, k), Mix(-90, 65, k)});
            }
        });
    } else {
        // The way back is finished after half a second, and the enemy then holds still for the
        // rest of the phase. From level 3's depth of 45, the halfway point is 55.
        co_await Phase(1.0, [this, s, to](double t) {
            const float u = static_cast<float>(K(t, 0.5));
            if (GameObject* en = _Enemy.get()) {
                en->transform().SetPosition({s * to.x * (1 - u), s * to.y * (1 - u), to.z + (65 - to.z) * u});
                en->transform().SetLocalEulerAngles({0, 0, s * _Enemy_RotZ * (1 - u)});
            }
        });
    }
    ShowScore();
    // Lowered only now, as _cAerobatics reads it after its first phase. Ticks are accepted again
    // from the next line: after about 3 s on level 1, and about 6.3 s on level 4 (1 + 0.8 + 2 +
    // 2.5).
    _MissileLockOn = false;
    _isAction = false;
    co_await platform::NextFrame();
}

platform::Routine AceMgr::_cFocusAim(int _FocusLv) {
    (void)_FocusLv;
    auto scale = [this](float s) {
        if (GameObject* r = _FocusAim_rect.get()) r->transform().localScale = Vector3(s);
    };
    const float size = _animSize;
    // The reticle reaches full size in half a second, in step with the enemy's swerve, and keeps
    // it until the phase ends.
    co_await Phase(1.0, [scale, size](double t) { scale(Mix(kReticleRest, size, K(t, 0.5))); });
    co_await platform::WaitForSeconds(_FocusTime);
    // The level's colour ends with the hold, so the reticle shrinks in white.
    if (platform::Image* img = _Anim_sp.get()) img->color = Color(1, 1, 1, 1);
    co_await Phase(1.0, [scale, size](double t) { scale(Mix(size, kReticleRest, K(t, 0.5))); });
    co_await platform::NextFrame();
}

platform::Routine AceMgr::_cMissileMove(float _cFocusTime, missileAttackType type) {
    platform::Log::Info("_cMissileMove");
    std::vector<Vector3> launch;
    // An empty slot still adds an entry, which keeps launch and _missileList on the same index.
    for (auto& missile : _missileList) launch.push_back(missile ? missile->transform().position() : Vector3(0));
    const double d = _cFocusTime * 0.5;
    PlayClip(_SFX_0_AudioSource.get(), _SFXclips, 2);
    // Doubleshot sends the first two missiles and other types four, limited by the length of the
    // list.
    const std::size_t flying = std::min<std::size_t>(type == missileAttackType::Doubleshot ? 2 : 4, _missileList.size());
    double clock = 0;
    while (clock < d) {
        clock += platform::Time::deltaTime();
        // Read anew at each step, so no pointer to the enemy is kept across frames. Without an
        // enemy the missiles head for the origin.
        const Vector3 target = _Enemy ? _Enemy->transform().position() : Vector3(0);
        const float k = static_cast<float>(K(clock, d));
        for (std::size_t i = 0; i < flying; ++i) {
            GameObject* missile = _missileList[i].get();
            if (!missile) continue;
            missile->transform().SetPosition(launch[i] + (target - launch[i]) * k);
            missile->transform().LookAt(target);
            SetShown(Child(missile, 1), true);
        }
        // Each step lasts two frames but adds the time of one, so at a steady frame rate the
        // flight takes about twice d, which is the whole hold: for 0.8 s, d is 0.4 and the
        // missiles arrive after about 0.8 s.
        co_await platform::NextFrame();
        co_await platform::NextFrame();
    }
    // Covers the whole list, including missiles that did not fly. The rotation left by LookAt is
    // undone and the child shown in flight is hidden again.
    for (std::size_t i = 0; i < _missileList.size(); ++i) {
        GameObject* missile = _missileList[i].get();
        if (!missile) continue;
        if (i < _missileStartPos.size()) missile->transform().localPosition = _missileStartPos[i];
        missile->transform().localRotation = platform::math::Identity();
        SetShown(Child(missile, 1), false);
    }
    co_await platform::NextFrame();
}
