/*
 * Runs timed ink-naming questions on the scene's question box. StartTrain loads the set and poll
 * counts and restarts QuestRoutine, which has the box draw a word, raises bWaitingAnswer and polls
 * it; ButtonClicked scores a press against the box's current ink. The box is emptied after each
 * question, so the routine itself remembers the last ink.
 */
#include "games/cognitive/quest/StroopSceneManager.h"

#include "games/cognitive/quest/QuestTaskSettings.h"
#include "games/cognitive/quest/StroopBoxController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using platform::GameObject;

namespace {

// The rows follow the elements of stroop: set count, then window.
const QuestTaskSettings::Options<2> kOptions{{
    {"SetCntDropdown", QuestTaskSettings::kSetCntOptions, &BasicObject::trainingTestCount, "Stroop set count"},
    {"IntervalDropdown", QuestTaskSettings::kIntervalOptions, &BasicObject::trainingTime, "Stroop window"},
}};

}  // namespace

StroopSceneManager::StroopSceneManager() { RegisterRoutine("QuestRoutine", &StroopSceneManager::QuestRoutine); }

void StroopSceneManager::Start() {
    trainName = kTrainName;
    if (!BasicInit()) return;
    if (GameObject* box = GameObject::Find("QuestBox")) questBox = box->GetComponent<StroopBoxController>();
    if (!questBox) platform::Log::Warning("Stroop: the scene has no question box \"QuestBox\"");
    // The defaults {0, 2} stand for 50 sets and a 3 s window, which is 30 polls.
    if (stroop[0] == -1) stroop = {0, 2};
}

void StroopSceneManager::PostConfigOpen() { QuestTaskSettings::ShowChoices(configPopup.get(), kOptions, stroop); }

void StroopSceneManager::PostConfigSave() { QuestTaskSettings::ReadChoices(configPopup.get(), kOptions, stroop); }

void StroopSceneManager::LoadConfig() {
    const auto [setPos, windowPos] = QuestTaskSettings::StartPositions(kOptions, stroop);
    SetCnt = leftSetCnt = QuestTaskSettings::SetCntOf(setPos);
    showTerm = static_cast<float>(windowPos + 1);
    showLoopCnt = QuestTaskSettings::LoopCntOf(showTerm);
}

void StroopSceneManager::StartTrain() {
    LoadConfig();
    RestartQuestRoutine();
}

void StroopSceneManager::StopTrain() {
    StopQuestRoutine();  // no answer counts once the task has stopped
    TrainSceneManager::StopTrain();
}

void StroopSceneManager::ButtonClicked(int buttonNum) {
    if (!bWaitingAnswer) return;
    StroopBoxController* box = questBox.get();
    // Without a box there is no ink to compare with, and the press counts as wrong.
    Answered(box && buttonNum == box->colorNum);
}

platform::Routine StroopSceneManager::QuestRoutine() {
    // -1 allows any ink for the first question. Afterwards the last ink is passed back to
    // SetQuest, so no ink comes twice in a row; it is kept here because Refresh resets the box's
    // colorNum to -1.
    int prevColor = -1;
    while (leftSetCnt > 0) {
        WriteLeftSet();
        co_await platform::WaitForSeconds(1);
        if (StroopBoxController* box = questBox.get()) prevColor = box->SetQuest(prevColor);
        bWaitingAnswer = true;
        for (int polls = 0;; ++polls) {
            if (polls >= showLoopCnt) {
                Answered(false);  // the window ended without an answer
                break;
            }
            // The flag is read after the wait, so an answer is noticed up to about 0.1 s late, but
            // one given in the last interval still beats the timeout.
            co_await platform::WaitForSeconds(0.1);
            if (!bWaitingAnswer) break;
        }
        co_await platform::WaitForSeconds(1);  // the mark stays on show
        if (StroopBoxController* box = questBox.get()) box->Refresh();
    }
}
