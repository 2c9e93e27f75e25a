/*
 * Answers each accepted level tick with one cycle: the fire flares up, a food is cooked, a full
 * batch may be served, and the fire sinks back to rest. _init binds the parts and _StartGame
 * resets the counts; InformCurScore then picks the level's row and starts _cChangeFire. While
 * _isAction is set, further ticks are logged but earn nothing. _CurrentFoodCount is the place in
 * the current batch, _FoodCount the total served.
 */
#include "games/eeg/fire/FireMgr.h"

#include <array>

#include "games/eeg/ShuffleList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Light.h"
#include "platform/media/ParticleModules.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Text.h"

using platform::GameObject;

namespace {

// A missing parent or child gives null, which SetShown accepts, so callers can chain the two
// without checks. A negative index is not caught.
GameObject* Child(GameObject* go, int index) {
    return (go && index < go->childCount()) ? go->GetChild(index) : nullptr;
}

void SetShown(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// Levels count from 1, so level 1 is entry 0; anything outside 1 to 5 gives null. The table is
// static, so the pointer stays valid.
const FireMgr::FireRow* FireMgr::Row(int level) {
    static const std::array<FireRow, 5> rows = {{
        {0.3f, 0.2f, 1.25f, 5, 3, false},
        {0.35f, 0.4f, 1.5f, 10, 6, false},
        {0.4f, 0.6f, 1.7f, 15, 9, false},
        {0.5f, 0.8f, 1.9f, 20, 12, true},
        {0.55f, 1.0f, 2.0f, 25, 15, true},
    }};
    if (level < 1 || level > 5) return nullptr;
    return &rows[static_cast<std::size_t>(level - 1)];
}

// Each part is optional: a missing one is skipped and the others still change.
void FireMgr::SetFire(float scale, float volume, float lightRange, float rate1, float rate2) {
    if (GameObject* fire = _FireFX.get()) fire->transform().localScale = platform::Vector3(scale);
    if (platform::AudioSource* sfx = _fireSfx.get()) sfx->volume = volume;
    if (platform::Light* light = _fireLight.get()) light->range = lightRange;
    if (auto* m = platform::ParticleModules::Of(_fireFx_1.get())) m->rateOverTime = rate1;
    if (auto* m = platform::ParticleModules::Of(_fireFx_2.get())) m->rateOverTime = rate2;
}

// Child 0 is the raw look and child 1 the cooked one; exactly one of them is shown.
void FireMgr::SetFoodCooked(GameObject* food, bool cooked) {
    SetShown(Child(food, 0), !cooked);
    SetShown(Child(food, 1), cooked);
}

void FireMgr::_init() {
    GameObject* fire = _FireFX.get();
    if (GameObject* c = Child(fire, 0)) _fireFx_1 = c->GetComponent<platform::ParticleSystem>();
    if (GameObject* c = Child(fire, 1)) _fireFx_2 = c->GetComponent<platform::ParticleSystem>();
    if (fire) _fireSfx = fire->GetComponent<platform::AudioSource>();
    if (!_fireFx_1 || !_fireFx_2 || !_fireSfx) platform::Log::Warning("Fire: the fire lacks its flames or its sound");
    // The fire is hidden only after its flames and sound have been looked up.
    SetShown(fire, false);
    if (platform::Light* light = _fireLight.get()) SetShown(light->gameObject(), true);
    for (auto& food : _FoodsList) SetFoodCooked(food.get(), false);
    for (auto& fx : _FoodCookFX) SetShown(fx.get(), false);
}

void FireMgr::_StartGame() {
    _isAction = false;
    SetShown(_FireFX.get(), true);
    if (platform::Light* light = _fireLight.get()) SetShown(light->gameObject(), true);
    SetFire(kRestScale, kRestVolume, kRestLightRange, kRestRate1, kRestRate2);
    _FoodCount = 0;
    ResetScore();
    // The list order is the cooking order, so shuffling varies which food is cooked next.
    ShuffleList(_FoodsList);
    _CurrentFoodCount = 0;
    if (platform::Text* t = _FoodCount_txt.get()) t->SetText("0");
}

void FireMgr::InformCurScore() {
    const int level = CurLevel();
    if (level <= 0) return;
    const FireRow* row = Row(level);
    if (!row) return;
    // Logged ahead of the _isAction check, so ticks during a running cycle still appear in the
    // level record.
    LogLevel(level);
    if (_isAction) return;
    AddLevelPoints(level);
    // Raised before the routine starts, which therefore cooks the food at _CurrentFoodCount - 1.
    ++_CurrentFoodCount;
    StartCoroutine(_cChangeFire(row->_FxScale, row->_Sfxvolume, row->_lightRange, row->fx1_ot, row->fx2_ot, row->_cook),
                   "_cChangeFire");
}

platform::Routine FireMgr::_cChangeFire(float _FxScale, float _Sfxvolume, float _lightRange, int fx1_ot, int fx2_ot,
                                        bool _cook) {
    _isAction = true;
    const float rate1 = static_cast<float>(fx1_ot), rate2 = static_cast<float>(fx2_ot);
    co_await Phase(1.5, [=, this](double t) {
        const double k = K(t, 1.5);
        SetFire(Mix(kRestScale, _FxScale, k), Mix(kRestVolume, _Sfxvolume, k), Mix(kRestLightRange, _lightRange, k),
                Mix(kRestRate1, rate1, k), Mix(kRestRate2, rate2, k));
    });

    // Cook the food of this tick.
    ShowScore();
    const int index = _CurrentFoodCount - 1;
    // A count beyond the food list cooks nothing, but the cycle goes on.
    if (index >= 0 && index < static_cast<int>(_FoodsList.size())) {
        GameObject* food = _FoodsList[static_cast<std::size_t>(index)].get();
        SetFoodCooked(food, true);
        GameObject* fx = Child(food, 2);
        if (auto* ps = fx ? fx->GetComponent<platform::ParticleSystem>() : nullptr) ps->Play();
    }

    // Levels 4 and 5 serve at once, however few foods are cooked; lower levels serve when the
    // batch is full. The result is kept because the later steps need it too.
    const bool serve = _cook || _CurrentFoodCount >= kBatchSize;
    if (serve) {
        // Foods not reached yet are shown cooked as well, so the whole batch is served together.
        for (auto& food : _FoodsList) SetFoodCooked(food.get(), true);
        for (auto& fx : _FoodCookFX) SetShown(fx.get(), true);
        co_await platform::WaitForSeconds(3);
        // Hiding both looks leaves the places empty until the next batch is laid out.
        for (auto& food : _FoodsList) {
            SetShown(Child(food.get(), 0), false);
            SetShown(Child(food.get(), 1), false);
        }
        for (auto& fx : _FoodCookFX) SetShown(fx.get(), false);
        // The old total is kept so that the text can count up from it while _FoodCount already
        // holds the new one. A serving adds kBatchSize even when it came early.
        const int before = _FoodCount;
        _FoodCount += kBatchSize;
        co_await Phase(1.0, [this, before](double t) {
            if (platform::Text* txt = _FoodCount_txt.get()) txt->SetText(FixedText(before + kBatchSize * K(t, 0.5), 0));
        });
    }

    // The flare in reverse, from the level's values back to the resting ones.
    co_await Phase(1.5, [=, this](double t) {
        const double k = K(t, 1.5);
        SetFire(Mix(_FxScale, kRestScale, k), Mix(_Sfxvolume, kRestVolume, k), Mix(_lightRange, kRestLightRange, k),
                Mix(rate1, kRestRate1, k), Mix(rate2, kRestRate2, k));
    });

    // The new raw batch appears only after the fire has sunk, in a fresh order.
    if (serve) {
        _CurrentFoodCount = 0;
        ShuffleList(_FoodsList);
        for (auto& food : _FoodsList) SetFoodCooked(food.get(), false);
    }
    // Cleared at the very end, so ticks during the flare, the serving and the sinking start no
    // second cycle on the same foods.
    _isAction = false;
    co_await platform::NextFrame();
}
