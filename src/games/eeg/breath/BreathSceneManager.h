#pragma once
// The breathing pacer ("VEK-Breath", scene 11, training number 0): a guided breathing
// exercise. After a spoken guide (7.5 s) a ball rises while the trainee breathes in and sinks
// while the trainee breathes out, each phase lasting the chosen breath length of 3 to 10 s; a
// ding marks the start of each phase and the ball turns blue while rising, red while sinking.
//
// It runs on its own path: its start (StartBreathTrain, the start button or the server set's
// delayed call) prepares the training but starts neither the training base's score loop nor
// its start hooks, and it reads no score; its own routine counts the clock down, one second
// per second of breathing. Its stop (the clock at 0 or the pause popup's stop) puts the ball
// at the bottom in red and, without the training base's end step, has the thanks message shown
// 0.5 s later: nothing is uploaded and no EEG record file is written.
#include <string>

#include "games/eeg/EegGameSceneManager.h"
#include "platform/engine/Object.h"
#include "platform/media/Assets.h"

namespace platform {
class Dropdown;
class Image;
class RectTransform;
}  // namespace platform

class BreathSceneManager : public EegGameSceneManager {
public:
    static constexpr const char* kTrainName = "VEK-Breath";
    static constexpr int kMinBreathSec = 3, kMaxBreathSec = 10;
    // The guide's time before the breathing starts; the step of the ball; the hold at either end.
    static constexpr double kGuideSeconds = 7.5, kStepSeconds = 0.5, kHoldSeconds = 0.5;

    static platform::Color Blue() { return {0, 0, 1, 1}; }
    static platform::Color Red() { return {1, 0, 0, 1}; }

    BreathSceneManager();

    // ---- fields (scene-set: the three guide clips) ----
    platform::Ref<platform::GameObject> Ball;
    platform::AudioClipPtr guideSpeech;
    platform::AudioClipPtr guideSpeechCN;
    platform::AudioClipPtr guideSpeechEng;
    platform::Ref<platform::Dropdown> breathSecDropdown;
    int iBreathSec = kMinBreathSec;
    int iBreathSecOrder = 0;
    float ballUpPosY = 130;
    float ballDownPosY = -175;
    platform::Ref<platform::RectTransform> ballTransform;
    platform::Ref<platform::Image> ballImage;

    // Starts a breathing training: the breath-length choice is fixed, the training prepared,
    // the guide played. A start while one runs does nothing.
    void StartBreathTrain();
    // Goes to the menu.
    void MenuButtonClicked();
    // The dropdown's choice: the breath length, remembered for the run.
    void DropdownBreathSecItemSelected();

    // The ball's step: (ballUpPosY - ballDownPosY) / (2n - 1) for a breath length of n.
    float StepOf(int breathSec) const;

protected:
    std::string TrainingName() const override { return kTrainName; }
    void SceneInit() override;
    // The breathing pacer's own stop (the training base's end step does not run).
    void StopTrain() override;

    platform::Routine ReadyTrainRoutine();
    platform::Routine BallRoutine();

private:
    void MoveBall(float y);
    void TweenColour(const platform::Color& to, double seconds);
    void PlayDing();
};
