#pragma once
// The point-of-view task: a figure seen from up to four answer cameras at different viewpoints;
// an arrow marks the viewpoint of one of them, and the trainee picks the button that shows that
// camera's view. Viewpoints 0 to 7 stand around the figure; 0 and 4 stand alone, 1 and 7, 2 and
// 6, 3 and 5 form pairs, and the cameras of one question never hold both members of a pair.
#include <array>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/time/Routine.h"
#include "session/TrainSceneManager.h"

class POVSceneManager : public TrainSceneManager {
public:
    POVSceneManager();

    static constexpr const char* kTrainName = "VO-PointOfView";
    static constexpr int kViewpointCount = 8;
    static constexpr int kMaxCameras = 4;

    void Start() override;
    void LoadConfig() override;
    // The answer buttons; `num` is the answer camera whose view the button shows.
    void PovButtonClicked(int num);

    // Hides the marks, every figure with its shadow, every answer button and arrow; no
    // viewpoint held.
    void Refresh();
    // A new question: the marked camera, the cameras' viewpoints, the arrow, a figure.
    void SetCameras();
    // A viewpoint 0 to 4 that no answer camera holds yet.
    int GetRandomButtonTransformNum();
    bool IsOneOfButtonTransformNum(int num) const;

    // ---- set in the scene ----
    std::array<platform::Ref<platform::GameObject>, kViewpointCount> camTransform;
    std::vector<platform::Ref<platform::GameObject>> questCam;
    std::vector<platform::Ref<platform::GameObject>> models;
    std::vector<platform::Ref<platform::GameObject>> shadows;
    std::vector<platform::Ref<platform::GameObject>> questButtons;
    std::array<platform::Ref<platform::GameObject>, kViewpointCount> arrows;
    // ---- found when the scene starts ----
    platform::Ref<platform::GameObject> scoreBoard;
    platform::Ref<platform::GameObject> timeOver;

    int correctButtonNum = 0;
    std::array<int, kMaxCameras> buttonCamTansformNums{-1, -1, -1, -1};

protected:
    void PostConfigSave() override;
    void PostConfigOpen() override;
    void StartTrain() override;
    void StopTrain() override;
    virtual platform::Routine QuestRoutine();

private:
    // Answer cameras in use: those of the scene, at most four.
    int CameraCount() const;
};
