/*
 * Shows each score as the size of a ball and a crosshair and, for the two neuro balls, as a
 * colour. BandOf turns the score into target values and InformCurScore tweens toward them,
 * replacing the tweens of the tick before. The switch buttons choose the look in view through
 * _currentBall and _SetBall, where one look at a time is shown. The background mode lives in the
 * DataManager store; it decides whether the minutes dropdown is shown and, at the start of a
 * training, whether time counts up.
 */
#include "games/eeg/swellingball/SwellingBallSceneManager.h"

#include "core/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

using platform::GameObject;
using platform::Log;

namespace {

platform::ShaderMaterial* MaterialOf(GameObject* look) {
    auto* renderer = look ? look->GetComponent<platform::MeshRenderer>() : nullptr;
    return renderer ? renderer->material.get() : nullptr;
}

}  // namespace

SwellingBallSceneManager::SwellingBallSceneManager() {
    RegisterMethod("_SwichBall_Neuroball_btn_evt", &SwellingBallSceneManager::_SwichBall_Neuroball_btn_evt);
    RegisterMethod("_SwichBall_Sportball_btn_evt", &SwellingBallSceneManager::_SwichBall_Sportball_btn_evt);
    RegisterMethod("_SwichBall_Target_btn_evt", &SwellingBallSceneManager::_SwichBall_Target_btn_evt);
}

// Upper bounds are inclusive: 2.0 takes swellSize2 and 0.3, 2.1 takes swellSize25 and 0.4. The
// flag is false only for the lowest band and picks the colour in InformCurScore.
SwellingBallSceneManager::Band SwellingBallSceneManager::BandOf(double score) const {
    if (score <= 0) return {swellSize1, 0.2f, false};
    if (score <= 2) return {swellSize2, 0.3f, true};
    if (score <= 3) return {swellSize25, 0.4f, true};
    if (score <= 4) return {swellSize3, 0.5f, true};
    return {swellSize4, 0.6f, true};
}

// Without a store the mode reads as off, which keeps the minutes dropdown and the normal count.
bool SwellingBallSceneManager::BackgroundMode() const {
    DataManager* store = DataManager::instance.get();
    return store && store->bSwellingBallBGMode;
}

void SwellingBallSceneManager::SetBackgroundMode(bool on) {
    DataManager* store = DataManager::instance.get();
    if (!store) {
        Log::Warning("SwellBall: no settings store; the background mode stays off");
        return;
    }
    // BackgroundMode reads this field, so it has to be set along with the saved entry for the
    // change to count at once.
    store->bSwellingBallBGMode = on;
    store->SaveInfo(DataManager::KEY_SWELLINGBALL_BGMODE, on);
}

void SwellingBallSceneManager::ShowMinutesDropdownByMode() {
    // In a server set the dropdown's visibility is not touched here.
    if (bServerSetTraining) return;
    if (platform::Dropdown* dropdown = trainMinDropdown.get()) dropdown->gameObject()->SetActive(!BackgroundMode());
}

GameObject* SwellingBallSceneManager::Look(int i) const {
    return (i >= 0 && i < static_cast<int>(_Balls_tr.size())) ? _Balls_tr[static_cast<std::size_t>(i)].get() : nullptr;
}

void SwellingBallSceneManager::SetTargetShown(int i, bool on) {
    // The index is not tested: callers pass 0 or 1, the two target images.
    if (platform::RectTransform* rect = _Target_rect[static_cast<std::size_t>(i)].get()) rect->gameObject()->SetActive(on);
}

void SwellingBallSceneManager::SceneInit() {
    neuroBall = GameObject::Find("Ball");
    if (!neuroBall) Log::Warning("SwellBall: no \"Ball\" in the scene");
    if (DataManager* store = DataManager::instance.get())
        store->LoadInfo(DataManager::KEY_SWELLINGBALL_BGMODE);
    else
        Log::Warning("SwellBall: no settings store; the background mode is off");
    // Needs the mode loaded just above, as it shows or hides the dropdown by it.
    ShowMinutesDropdownByMode();
    _currentBall = Balltype::Neuroball;
    _SetBall(Balltype::Neuroball);

    const std::array<void (SwellingBallSceneManager::*)(), 3> handlers = {
        &SwellingBallSceneManager::_SwichBall_Neuroball_btn_evt, &SwellingBallSceneManager::_SwichBall_Sportball_btn_evt,
        &SwellingBallSceneManager::_SwichBall_Target_btn_evt};
    // The click handlers hold a plain pointer to this object. The weak token lets them notice that
    // the object is gone and do nothing, without keeping it alive.
    std::weak_ptr<platform::LifeToken> life = Token();
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        platform::Button* button = _SwichBall_btns[i].get();
        if (!button) {
            Log::Warning("SwellBall: switch button " + std::to_string(i) + " is missing");
            continue;
        }
        auto handler = handlers[i];
        button->onClick.Subscribe([this, life, handler] {
            auto alive = life.lock();
            if (alive && alive->alive) (this->*handler)();
        });
    }
}

// Hides both targets and all balls first, so whatever was in view before, only the chosen look
// remains.
void SwellingBallSceneManager::_SetBall(Balltype _ball) {
    for (int t = 0; t < 2; ++t) SetTargetShown(t, false);
    for (int i = 0; i < static_cast<int>(_Balls_tr.size()); ++i)
        if (GameObject* look = Look(i)) look->SetActive(false);
    // The value of a ball type is its index in _Balls_tr. The target types come after the balls
    // and are counted from Target_01, which gives image 0; Target_02 gives image 1.
    const int n = static_cast<int>(_ball);
    if (n >= static_cast<int>(Balltype::Target_01)) {
        // A target is a screen image, not a ball.
        SetTargetShown(n - static_cast<int>(Balltype::Target_01), true);
        return;
    }
    // The two neuro balls start in the colours InformCurScore gives them for an inactive band:
    // yellow for the big one, green for the other.
    if (_ball == Balltype::NeuroBall_Big)
        if (platform::ShaderMaterial* m = MaterialOf(Look(n))) m->color = Yellow();
    if (_ball == Balltype::Neuroball)
        if (platform::ShaderMaterial* m = MaterialOf(Look(n))) m->color = Green();
    if (GameObject* look = Look(n)) look->SetActive(true);
}

void SwellingBallSceneManager::_SwichBall_Neuroball_btn_evt() {
    // A press while another look is shown selects Neuroball; pressing again alternates between the
    // two. The other two switch buttons work the same way with their own pairs.
    _currentBall = _currentBall == Balltype::Neuroball ? Balltype::NeuroBall_Big : Balltype::Neuroball;
    _SetBall(_currentBall);
}

void SwellingBallSceneManager::_SwichBall_Sportball_btn_evt() {
    _currentBall = _currentBall == Balltype::Baseball ? Balltype::Tennisball : Balltype::Baseball;
    _SetBall(_currentBall);
}

void SwellingBallSceneManager::_SwichBall_Target_btn_evt() {
    _currentBall = _currentBall == Balltype::Target_01 ? Balltype::Target_02 : Balltype::Target_01;
    _SetBall(_currentBall);
}

void SwellingBallSceneManager::InformCurScore() {
    const Band band = BandOf(curBrainScore);
    if (GameObject* ball = neuroBall.get()) {
        // The earlier scale tween has to go first, or two tweens would drive the same scale toward
        // different sizes.
        platform::Tweens::Kill(ball);
        platform::Tweens::Scale(ball->transform(), band.ballScale, kTweenSeconds).SetEase(platform::Ease::InOutSine);
    }
    if (platform::Image* cross = _Crosshair.get()) {
        GameObject* go = cross->gameObject();
        platform::Tweens::Kill(go);
        const float c = band.crosshairScale;
        platform::Tweens::Scale(go->transform(), {c, c, c}, kTweenSeconds).SetEase(platform::Ease::InOutSine);
    }
    // The sizes above follow the score in any look; only the neuro balls also change colour.
    if (_currentBall != Balltype::Neuroball && _currentBall != Balltype::NeuroBall_Big) return;
    GameObject* look = Look(static_cast<int>(_currentBall));
    auto* renderer = look ? look->GetComponent<platform::MeshRenderer>() : nullptr;
    if (!renderer || !renderer->material) return;
    const bool big = _currentBall == Balltype::NeuroBall_Big;
    // The two balls use opposite colours: in an active band the normal ball turns yellow and the
    // big one green, and in the inactive band it is the reverse.
    const platform::Color to = band.active != big ? Yellow() : Green();
    // The colour tween below is registered under the renderer, so this ends the last colour
    // change.
    platform::Tweens::Kill(renderer);
    platform::ShaderMaterialPtr material = renderer->material;
    platform::Tweens::ToColor([material] { return material->color; },
                              [material](platform::Color c) { material->color = c; }, to, kTweenSeconds, renderer);
}

// Read at each start, so a mode saved while a training runs changes the counting only from the
// next start.
void SwellingBallSceneManager::PreStartTrain() { bCountUp = BackgroundMode(); }

void SwellingBallSceneManager::StopTrain() {
    StopCoroutine("TrainRoutine");
    EegGameSceneManager::StopTrain();
}

void SwellingBallSceneManager::PostConfigOpen() {
    // The toggle is filled from the stored mode on opening, so saving without touching it writes
    // the same value back.
    if (platform::Toggle* toggle = bgModeToggle.get())
        toggle->SetIsOn(BackgroundMode());
    else
        Log::Warning("SwellBall: the settings popup has no background-mode toggle");
}

void SwellingBallSceneManager::PostConfigSave() {
    platform::Toggle* toggle = bgModeToggle.get();
    if (!toggle) {
        Log::Warning("SwellBall: the settings popup has no background-mode toggle; nothing is saved");
        return;
    }
    SetBackgroundMode(toggle->isOn());
    // The saved mode may differ from the one before, so the dropdown is shown or hidden anew.
    ShowMinutesDropdownByMode();
}
