/*
 * Runs a countdown as a named coroutine and then tells the training scene to move on.
 * SetTrainSceneManager is the entry: it wires the button, shows the object, looks up the spinner
 * and count text, and starts the routine. Cancelling stops the routine by the same name, so its
 * last step, the call to NextTrainFromMessage, is not reached.
 */
#include "session/AutoStartCancelButtonController.h"

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "session/SpinnerTween.h"
#include "session/TrainSceneManager.h"

using platform::GameObject;
using platform::Log;

namespace {

constexpr const char* kRoutine = "AutoStartRoutine";
constexpr int kCountFrom = 10;

// One real second at whichever time scale is in force, in game time.
platform::WaitForSeconds OneRealSecond() { return platform::WaitForSeconds(platform::Time::timeScale()); }

}  // namespace

AutoStartCancelButtonController::AutoStartCancelButtonController() {
    // StartCoroutine and StopCoroutine below find the routine by this name.
    RegisterRoutine(kRoutine, &AutoStartCancelButtonController::AutoStartRoutine);
    RegisterMethod("CancelAutoStart", &AutoStartCancelButtonController::CancelAutoStart);
}

void AutoStartCancelButtonController::SetTrainSceneManager(TrainSceneManager* mgr) {
    trainSceneManager = mgr;
    GameObject* self = gameObject();
    // The popup can be shown repeatedly with the same button; the flag keeps a press from calling
    // CancelAutoStart several times.
    if (!buttonWired_) {
        buttonWired_ = true;
        if (auto* button = self->GetComponent<platform::Button>()) {
            // The handler captures a bare pointer to this object, so it tests the life token
            // before using it.
            std::weak_ptr<platform::LifeToken> life = Token();
            button->onClick.Subscribe([life, this] {
                auto alive = life.lock();
                if (alive && alive->alive) CancelAutoStart();
            });
        } else {
            Log::Warning("AutoStartCancelButtonController: \"" + self->name + "\" has no button to cancel with");
        }
    }
    // A countdown already running starts over.
    StopCoroutine(kRoutine);
    // Shown again here because an earlier cancel may have hidden it.
    self->SetActive(true);
    spinner = getChildObject(self, "Spinner");
    if (GameObject* s = spinner.get()) {
        s->SetActive(true);
        SpinnerTween::TurnForever(s, platform::Time::timeScale());
    }
    GameObject* count = getChildObject(self, "AutoStartCnt");
    timeOutCnt = count ? count->GetComponent<platform::Text>() : nullptr;
    StartCoroutine(kRoutine);
}

platform::Routine AutoStartCancelButtonController::AutoStartRoutine() {
    // The count text is left alone for this second, so the whole run takes 1 + 10 = 11 real
    // seconds.
    co_await OneRealSecond();
    for (int n = kCountFrom; n >= 1; --n) {
        if (platform::Text* text = timeOutCnt.get()) text->SetText(std::to_string(n));
        // The time scale is read anew for each wait. With time held at 0.001 the wait is 0.001
        // game seconds, which is again one real second.
        co_await OneRealSecond();
    }
    if (GameObject* s = spinner.get()) {
        SpinnerTween::Stop(s);
        s->SetActive(false);
    }
    if (TrainSceneManager* m = trainSceneManager.get())
        m->NextTrainFromMessage();
    else
        Log::Warning("AutoStartRoutine: no training scene to move on from");
}

void AutoStartCancelButtonController::CancelAutoStart() {
    StopCountdown();
    if (GameObject* self = gameObject()) self->SetActive(false);
}

void AutoStartCancelButtonController::StopCountdown() { StopCoroutine(kRoutine); }
