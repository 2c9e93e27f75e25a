#pragma once
// The swelling ball ("VEK-SwellBall", scene 12, training number 1): each tick the ball (the
// object "Ball") and the crosshair grow, in 1 s, to the size of the score's band, and the
// neuroball look on show turns from its rest colour to its active one:
//   score        ball  crosshair  Neuroball  NeuroBall_Big
//   0 or below   1     0.2        green      yellow
//   up to 2      1.5   0.3        yellow     green
//   up to 3      2     0.4        yellow     green
//   up to 4      2.5   0.5        yellow     green
//   above 4      3     0.6        yellow     green
// Three buttons switch between six looks (two neuroballs, two sports balls, two targets). A
// per-user background mode ("SwellingBallBGMode", in the settings popup) makes the training
// clock count up with no set length and hides the minutes dropdown. No points: the training
// uploads a game score of 0.
#include <array>
#include <string>

#include "games/eeg/EegGameSceneManager.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Toggle;
}  // namespace platform

class SwellingBallSceneManager : public EegGameSceneManager {
public:
    static constexpr const char* kTrainName = "VEK-SwellBall";
    static constexpr double kTweenSeconds = 1.0;

    enum class Balltype { Neuroball = 0, NeuroBall_Big = 1, Baseball = 2, Tennisball = 3, Target_01 = 4, Target_02 = 5 };

    static platform::Color Yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static platform::Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }

    // The values of a score's band.
    struct Band {
        platform::Vector3 ballScale;
        float crosshairScale;
        bool active;  // above 0: the neuroballs show their active colours
    };
    Band BandOf(double score) const;

    SwellingBallSceneManager();

    // ---- fields (scene-set: _Crosshair, bgModeToggle, _SwichBall_btns, _Balls_tr, _Target_rect) ----
    platform::Ref<platform::GameObject> neuroBall;
    platform::Ref<platform::Image> _Crosshair;
    platform::Vector3 swellSize1{1, 1, 1};
    platform::Vector3 swellSize2{1.5f, 1.5f, 1.5f};
    platform::Vector3 swellSize25{2, 2, 2};
    platform::Vector3 swellSize3{2.5f, 2.5f, 2.5f};
    platform::Vector3 swellSize4{3, 3, 3};
    platform::Ref<platform::Toggle> bgModeToggle;
    Balltype _currentBall = Balltype::Neuroball;
    std::array<platform::Ref<platform::Button>, 3> _SwichBall_btns;
    std::array<platform::Ref<platform::GameObject>, 4> _Balls_tr;
    std::array<platform::Ref<platform::RectTransform>, 2> _Target_rect;

    // The switch buttons: neuroball <-> big neuroball; baseball <-> tennis ball; target 1 <->
    // target 2 (from any other look, the first of the pair).
    void _SwichBall_Neuroball_btn_evt();
    void _SwichBall_Sportball_btn_evt();
    void _SwichBall_Target_btn_evt();
    // Shows one look alone; the neuroballs in their rest colours.
    void _SetBall(Balltype _ball);

    // The background mode in force (DataManager's; off without a settings store).
    bool BackgroundMode() const;

protected:
    std::string TrainingName() const override { return kTrainName; }
    void SceneInit() override;
    void InformCurScore() override;
    // The training clock counts up in background mode.
    void PreStartTrain() override;
    // Stops the loop at once, then the base's end step.
    void StopTrain() override;
    // The settings popup: its toggle shows the mode; saving stores it.
    void PostConfigOpen() override;
    void PostConfigSave() override;

private:
    void ShowMinutesDropdownByMode();
    void SetBackgroundMode(bool on);
    platform::GameObject* Look(int i) const;
    void SetTargetShown(int i, bool on);
};
