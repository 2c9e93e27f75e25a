#pragma once
// The mental-rotation task: two cube figures turn slowly; the trainee answers whether the
// second is the first one rotated (O) or its mirror image (X).
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/time/Routine.h"
#include "session/TrainSceneManager.h"

class CubeControl;

class MentalRotationSceneManager : public TrainSceneManager {
public:
    MentalRotationSceneManager();

    static constexpr const char* kTrainName = "VO-MentalRotation";

    void Start() override;
    void LoadConfig() override;

    // A question: same figure or mirror, a shape other than the last one, both figures built
    // and spinning, the O/X buttons shown.
    void SetCubes();
    // Hides the marks, stops both spins and removes the cubes, hides the O/X buttons.
    void Refresh();

    // ---- set in the scene: builder i stands in container i ----
    std::array<platform::Ref<CubeControl>, 2> cubeControls;
    std::array<platform::Ref<platform::GameObject>, 2> cubeContainers;
    // ---- found when the scene starts ----
    platform::Ref<platform::GameObject> scoreBoard;
    platform::Ref<platform::GameObject> timeOver;
    int blockTypeCnt = 0;
    int prevDim0 = -1;

protected:
    void PostConfigSave() override;
    void PostConfigOpen() override;
    void StartTrain() override;
    // Stops the loop and hides both containers, then the end step.
    void StopTrain() override;
    virtual platform::Routine QuestRoutine();
};
