#pragma once
// The frame every EEG-driven game scene stands on. The training base (TrainSceneManager) owns
// the start, the once-a-second loop, the countdown, the stop, the result strings and the
// upload; a game scene names its training, fills in the base's hooks and plays its own
// animation.
//
// A game derives from this class (or from LevelRewardSceneManager), names its training through
// TrainingName() and puts its own set-up in SceneInit():
//
//   class PlanetSceneManager : public EegGameSceneManager {
//   protected:
//       std::string TrainingName() const override { return "VEK-Planet"; }
//       void SceneInit() override { ... objects found by name ... }
//       void InformCurScore() override { ... CurLevel() or curBrainScore ... }
//   };
//
// The score of one tick is curBrainScore (written by the loop just before InformCurScore; 0 in
// band-less mode). Scenes that switch on a level take its integer part (LevelOf, 2.5 is level
// 2); scenes that cut the score into bands compare the double itself (2.5 falls above 2).
#include <functional>
#include <string>

#include "platform/time/Routine.h"
#include "session/TrainSceneManager.h"

class EegGameSceneManager : public TrainSceneManager {
public:
    // The level of a score: its integer part, truncated toward zero (4.99 is level 4).
    static int LevelOf(double score);
    // The level of the latest tick.
    int CurLevel() const { return LevelOf(curBrainScore); }
    // True once the first frame's set-up has run through (BasicInit reported success).
    bool sceneReady() const { return sceneReady_; }

    // The first frame: the training name into trainName, BasicInit, and only when it reports
    // success the scene's own SceneInit.
    void Start() override;

protected:
    // The name the scene trains under ("VEK-Archery", ...): the base uses it for the training
    // record, the upload and the EEG file name.
    virtual std::string TrainingName() const = 0;
    // The scene's own set-up (objects found by name, buttons wired, the initial hidden state).
    virtual void SceneInit() {}

    // "Lv_1" ... "Lv_5" into the engine log; nothing for other levels.
    static void LogLevel(int level);

    // ---- the timed steps of the games ----
    // One phase stepped once per frame: the frame's game time is added to the phase's own
    // clock t (from 0), step(t) sets the values for the new t, and the end is checked when the
    // routine resumes, so the last step is drawn with t at or past `seconds` and the phase ends
    // on the next frame. Await it from a routine: co_await Phase(1.5, [&](double t) { ... });
    platform::Routine Phase(double seconds, std::function<void(double t)> step);
    // k over d seconds: min(t / d, 1) (1 for a zero length).
    static double K(double t, double d);
    // A value running from a to b by k.
    static float Mix(float a, float b, double k) { return a + (b - a) * static_cast<float>(k); }

    // A number with fixed decimals in the device's number format ("F1", "F0"; no groups).
    static std::string FixedText(double value, int decimals);

private:
    bool sceneReady_ = false;
};
