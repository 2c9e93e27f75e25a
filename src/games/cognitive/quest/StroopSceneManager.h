#pragma once
// The Stroop task: a colour word in an ink of another colour; the trainee presses the button
// of the ink, not of the word. One question per set, answered within the window of the
// options (remembered in BasicObject::stroop).
#include "platform/engine/Object.h"
#include "platform/time/Routine.h"
#include "session/TrainSceneManager.h"

class StroopBoxController;

class StroopSceneManager : public TrainSceneManager {
public:
    StroopSceneManager();

    static constexpr const char* kTrainName = "VO-Stroop";

    // First frame: the training name, the training base's set-up, the question box, defaults.
    void Start() override;
    // Sets, window and polls from the remembered choices (or a server-set step).
    void LoadConfig() override;
    // The four colour buttons, numbered by colour (0 red, 1 yellow, 2 blue, 3 green).
    void ButtonClicked(int buttonNum);

    // The question box of the scene object "QuestBox".
    platform::Ref<StroopBoxController> questBox;

protected:
    void PostConfigSave() override;
    void PostConfigOpen() override;
    void StartTrain() override;
    void StopTrain() override;
    // The question loop: a question, its window polled every 0.1 s, the mark, the next set.
    virtual platform::Routine QuestRoutine();
};
