#pragma once
// The d2 mark test ("D2-1"): two marks and an arrow per set; the trainee answers whether the
// set holds the target (letter 0 with two dashes). A set lasts its whole window, answered or
// not; an unanswered set counts as wrong.
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "platform/time/Routine.h"
#include "session/TrainSceneManager.h"

class D2MarkController;

class D2SceneManager : public TrainSceneManager {
public:
    D2SceneManager();

    static constexpr const char* kTrainName = "D2-1";

    void Start() override;
    void LoadConfig() override;

    // Presents a question: a target question (bCor) points the arrow at the target's mark.
    void SetMarks(bool bCor);
    // Hides the answer buttons, the marks O and X, the arrow and both d2 marks.
    void Refresh();

    // ---- set in the scene ----
    std::array<platform::Ref<D2MarkController>, 2> markControllers;
    platform::Ref<platform::GameObject> arrow;

    // Entry 1: the arrow's scale as the scene places it; entry 0: the same mirrored in x.
    std::array<platform::Vector3, 2> arrowScale{platform::Vector3{-1, 1, 1}, platform::Vector3{1, 1, 1}};

protected:
    void PostConfigSave() override;
    void PostConfigOpen() override;
    void StartTrain() override;
    void StopTrain() override;
    // The check button: one set fewer, the O mark when the set holds the target, else X.
    void CheckAnswer(bool bCheckByMachine) override;
    virtual platform::Routine QuestRoutine();
};
