/*
 * Moves a ball up and down in timed phases and counts the training clock along with it. SceneInit
 * binds the scene objects and the dropdown; StartBreathTrain fixes the length and starts
 * ReadyTrainRoutine, which hands over to BallRoutine after the guide. BallRoutine repeats both
 * phases while bTraining is set, and StopTrain ends it and resets the ball. Routines are started
 * and stopped by name, so those strings must match the names registered in the constructor.
 */
#include "games/eeg/breath/BreathSceneManager.h"

#include <algorithm>
#include <charconv>

#include "core/DataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Tween.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::GameObject;
using platform::Log;

namespace {

// A breath length from an option text: a whole number 3 to 10, else none (-1).
int BreathSecOf(const std::string& text) {
    // The whole text has to be consumed, so "5s" is refused just like "12", which is out of range.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return -1;
    return (value >= BreathSceneManager::kMinBreathSec && value <= BreathSceneManager::kMaxBreathSec) ? value : -1;
}

}  // namespace

BreathSceneManager::BreathSceneManager() {
    RegisterMethod("StartBreathTrain", &BreathSceneManager::StartBreathTrain);
    RegisterMethod("MenuButtonClicked", &BreathSceneManager::MenuButtonClicked);
    RegisterRoutine("ReadyTrainRoutine", &BreathSceneManager::ReadyTrainRoutine);
    RegisterRoutine("BallRoutine", &BreathSceneManager::BallRoutine);
}

float BreathSceneManager::StepOf(int breathSec) const {
    // For 3 s and the default heights this is 305 / 5 = 61 units a step.
    return (ballUpPosY - ballDownPosY) / static_cast<float>(2 * breathSec - 1);
}

void BreathSceneManager::SceneInit() {
    Ball = GameObject::Find("Ball");
    ballTransform = Ball ? Ball->GetComponent<platform::RectTransform>() : nullptr;
    GameObject* mid = GameObject::Find("BallMid");
    ballImage = mid ? mid->GetComponent<platform::Image>() : nullptr;
    GameObject* dropdownObject = GameObject::Find("BreathSecDropdown");
    breathSecDropdown = dropdownObject ? dropdownObject->GetComponent<platform::Dropdown>() : nullptr;
    if (!ballTransform || !ballImage) Log::Warning("Breath: the ball (\"Ball\", \"BallMid\") is missing");

    DataManager* store = DataManager::instance.get();
    // Read before the dropdown is filled: the first DropdownBreathSecItemSelected call below
    // writes the current index into the store and would overwrite the remembered choice.
    const int remembered = store ? store->iBreath_BreathSecOrder : 0;
    iBreathSecOrder = remembered;

    platform::Dropdown* dropdown = breathSecDropdown.get();
    if (!dropdown) {
        Log::Warning("Breath: no \"BreathSecDropdown\"; the breath length is " + std::to_string(iBreathSec) + " s");
        return;
    }
    std::vector<std::string> options;
    for (int s = kMinBreathSec; s <= kMaxBreathSec; ++s) options.push_back(std::to_string(s));
    dropdown->AddOptions(options);
    DropdownBreathSecItemSelected();
    dropdown->RefreshShownValue();
    // The handler holds a bare `this`, so the weak token lets it do nothing once this object's
    // life has ended.
    std::weak_ptr<platform::LifeToken> life = Token();
    dropdown->onValueChanged.Subscribe([this, life](int) {
        auto alive = life.lock();
        if (alive && alive->alive) DropdownBreathSecItemSelected();
    });
    // Set after subscribing, so that a change raised here reaches the handler.
    dropdown->SetValue(remembered);
}

void BreathSceneManager::DropdownBreathSecItemSelected() {
    platform::Dropdown* dropdown = breathSecDropdown.get();
    if (!dropdown) return;
    const int index = dropdown->value();
    // With no valid selection the earlier length and order stay.
    if (index < 0 || index >= static_cast<int>(dropdown->options.size())) return;
    const int seconds = BreathSecOf(dropdown->options[static_cast<std::size_t>(index)].text);
    if (seconds < 0) {
        Log::Warning("Breath: option \"" + dropdown->options[static_cast<std::size_t>(index)].text +
                     "\" is no breath length; it stays " + std::to_string(iBreathSec) + " s");
        return;
    }
    iBreathSec = seconds;
    iBreathSecOrder = index;
    if (DataManager* store = DataManager::instance.get()) store->iBreath_BreathSecOrder = index;
}

void BreathSceneManager::StartBreathTrain() {
    if (bTraining) {
        Log::Info("Breath: a breathing training is running already");
        return;
    }
    if (platform::Dropdown* dropdown = breathSecDropdown.get()) {
        // The dropdown is locked first, then read once more, so the training uses the choice on
        // display.
        dropdown->interactable = false;
        DropdownBreathSecItemSelected();
    }
    PrepareTrain(0);
    StartCoroutine("ReadyTrainRoutine");
}

void BreathSceneManager::MenuButtonClicked() { GotoScene(SCENE_NUM_MENU); }

void BreathSceneManager::PlayDing() {
    if (platform::AudioSource* audio = audioSource.get())
        if (ding) audio->PlayOneShot(ding);
}

// The linear tween lasts exactly one step, so successive moves join into an even motion.
void BreathSceneManager::MoveBall(float y) {
    if (platform::RectTransform* rect = ballTransform.get())
        platform::Tweens::Anchor(*rect, {0, y}, kStepSeconds).SetEase(platform::Ease::Linear);
}

// BallRoutine passes n - 1 seconds: at 3 s the colour is reached after 2 s of a movement lasting
// 2.5 s.
void BreathSceneManager::TweenColour(const platform::Color& to, double seconds) {
    if (platform::Image* image = ballImage.get())
        platform::Tweens::Color(*image, to, seconds).SetEase(platform::Ease::Linear);
}

platform::Routine BreathSceneManager::ReadyTrainRoutine() {
    // Any language other than iEng and iChn gets guideSpeech.
    const platform::AudioClipPtr& guide = langNum == iEng ? guideSpeechEng : langNum == iChn ? guideSpeechCN : guideSpeech;
    if (platform::AudioSource* audio = audioSource.get()) {
        if (guide)
            audio->PlayOneShot(guide);
        else
            Log::Warning("Breath: no guide clip for language " + std::to_string(langNum));
    }
    // The wait is the same with or without a clip, so a missing guide doesn't shorten the lead-in.
    co_await platform::WaitForSeconds(kGuideSeconds);
    StartCoroutine("BallRoutine");
}

platform::Routine BreathSceneManager::BallRoutine() {
    const int n = std::clamp(iBreathSec, kMinBreathSec, kMaxBreathSec);
    const float u = StepOf(n);
    // For n = 3 there are 5 steps of 0.5 s; with the 0.5 s hold a phase lasts 3 s. CountTime runs
    // at i = 0, 2 and 4, so 3 s are counted. Changing the step or hold time breaks this match.
    const int steps = 2 * n - 1;
    for (;;) {
        if (!bTraining) co_return;
        co_await platform::WaitForSeconds(kHoldSeconds);
        // Breathing in: the ball rises.
        TweenColour(Blue(), n - 1);
        PlayDing();
        for (int i = 0; i < steps; ++i) {
            // Once bTraining is cleared, for instance by a stop during CountTime, the remaining
            // steps pass without a move, wait or count.
            if (!bTraining) continue;
            // The target is worked out from the bottom, not from the current position, so errors
            // don't add up: step 5 of 5 gives -175 + 305 = 130.
            MoveBall(ballDownPosY + u * static_cast<float>(i + 1));
            co_await platform::WaitForSeconds(kStepSeconds);
            if (i % 2 == 0) CountTime(1);
        }
        co_await platform::WaitForSeconds(kHoldSeconds);
        // Breathing out: the ball sinks.
        TweenColour(Red(), n - 1);
        PlayDing();
        for (int i = 0; i < steps; ++i) {
            if (!bTraining) continue;
            // The same steps taken from the top; the last one lands on ballDownPosY.
            MoveBall(ballUpPosY - u * static_cast<float>(i + 1));
            co_await platform::WaitForSeconds(kStepSeconds);
            if (i % 2 == 0) CountTime(1);
        }
    }
}

void BreathSceneManager::StopTrain() {
    // Once per training: the clock reaching 0 and the stop button end the same exercise.
    if (!bTraining || trainPhase() != TrainPhase::Running) {
        Log::Info("Breath: no breathing training is running");
        return;
    }
    // The routine is stopped before the tweens are killed, so it can't start new ones. The tweens
    // go before position and colour are set, or they would pull the ball away from its resting
    // state.
    StopCoroutine("BallRoutine");
    if (platform::RectTransform* rect = ballTransform.get()) {
        platform::Tweens::Kill(rect);
        rect->anchoredPosition = {0, ballDownPosY};
    }
    if (platform::Image* image = ballImage.get()) {
        platform::Tweens::Kill(image);
        image->color = Red();
    }
    bToServerUpload = false;
    bTraining = false;
    Invoke("TrainComplete", 0.5);
}
