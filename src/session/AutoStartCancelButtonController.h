#pragma once
// The auto-start countdown of a message popup in a server set, on its "AutoStartCancelButton":
// one second with the count text as it stands, then 10 .. 1, one real second each whatever the
// time scale, and then the next training of the set. The button's press cancels it; hiding the
// popup ends it.
#include "core/BasicObject.h"
#include "platform/engine/Object.h"
#include "platform/time/Routine.h"

namespace platform {
class Text;
}

class TrainSceneManager;

class AutoStartCancelButtonController : public BasicObject {
public:
    AutoStartCancelButtonController();

    // ---- fields, in order ----
    platform::Ref<platform::Text> timeOutCnt;
    platform::Ref<TrainSceneManager> trainSceneManager;
    platform::Ref<platform::GameObject> spinner;

    // Keeps the manager and starts the countdown (a countdown already running starts over).
    void SetTrainSceneManager(TrainSceneManager* mgr);
    // Stops the countdown and hides the button; the next and OK buttons stay usable.
    void CancelAutoStart();
    // Stops the countdown, leaving the button as it is.
    void StopCountdown();

protected:
    platform::Routine AutoStartRoutine();

private:
    bool buttonWired_ = false;
};
