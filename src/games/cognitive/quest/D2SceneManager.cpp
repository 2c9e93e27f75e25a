/*
 * Runs the two-mark question task from one coroutine: each pass draws a question, opens it with
 * bWaitingAnswer, waits the whole window and clears the scene. CheckAnswer may close the question
 * during that wait but does not shorten it. bCorrectQuest carries the right answer from SetMarks
 * to CheckAnswer.
 */
#include "games/cognitive/quest/D2SceneManager.h"

#include "games/cognitive/quest/D2MarkController.h"
#include "games/cognitive/quest/QuestTaskSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using platform::GameObject;
using platform::Random;

namespace {

// The rows follow the index order of d2, which LoadConfig unpacks as set count and window.
const QuestTaskSettings::Options<2> kOptions{{
    {"SetCntDropdown", QuestTaskSettings::kSetCntOptions, &BasicObject::trainingCount, "d2 set count"},
    {"IntervalDropdown", QuestTaskSettings::kIntervalOptions, &BasicObject::trainingTime, "d2 window"},
}};

void SetShown(const platform::Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

D2SceneManager::D2SceneManager() { RegisterRoutine("QuestRoutine", &D2SceneManager::QuestRoutine); }

void D2SceneManager::Start() {
    trainName = kTrainName;
    if (!BasicInit()) return;
    if (GameObject* a = arrow.get()) {
        const platform::Vector3 s = a->transform().localScale;
        arrowScale[1] = s;
        arrowScale[0] = platform::Vector3{-s.x, s.y, s.z};
        a->SetActive(false);
    } else {
        platform::Log::Warning("d2: the scene has no arrow");
    }
    // Window position 2 is the default and gives 3 s, since LoadConfig adds one to the position.
    if (d2[0] == -1) d2 = {0, 2};
}

void D2SceneManager::PostConfigOpen() { QuestTaskSettings::ShowChoices(configPopup.get(), kOptions, d2); }

void D2SceneManager::PostConfigSave() { QuestTaskSettings::ReadChoices(configPopup.get(), kOptions, d2); }

void D2SceneManager::LoadConfig() {
    const auto [setPos, windowPos] = QuestTaskSettings::StartPositions(kOptions, d2);
    SetCnt = leftSetCnt = QuestTaskSettings::SetCntOf(setPos);
    // The window is waited in one piece.
    showTerm = static_cast<float>(windowPos + 1);
}

void D2SceneManager::StartTrain() {
    LoadConfig();
    RestartQuestRoutine();
    // The new routine waits a second before it draws its first question, so this reset comes ahead
    // of the first SetMarks.
    bCorrectQuest = false;
}

void D2SceneManager::StopTrain() {
    StopQuestRoutine();
    TrainSceneManager::StopTrain();
}

void D2SceneManager::CheckAnswer(bool bCheckByMachine) {
    (void)bCheckByMachine;
    // Only the first check of an open question counts; a second press neither lowers leftSetCnt
    // again nor changes the mark shown.
    if (!bWaitingAnswer) return;
    leftSetCnt -= 1;
    bWaitingAnswer = false;
    ShowOXMark(bCorrectQuest);
}

void D2SceneManager::SetMarks(bool bCor) {
    D2MarkController* marks[2] = {markControllers[0].get(), markControllers[1].get()};
    if (!marks[0] || !marks[1]) {
        platform::Log::Warning("d2: the scene lacks its two marks");
        return;
    }
    bCorrectQuest = bCor;
    // Mark a is drawn first and b is the other one. In a target question a holds the target and
    // also selects the arrow's scale, so the arrow points at it.
    const int a = Random::Range(0, 2);
    const int b = 1 - a;
    GameObject* arrowObj = arrow.get();
    if (bCor) {
        if (arrowObj) arrowObj->transform().localScale = arrowScale[static_cast<std::size_t>(a)];
        marks[a]->SetMarks(true, -1);
        marks[b]->SetMarks(false, -1);
    } else {
        // The letter returned for the first mark is barred from the second, so the two differ:
        // after letter 2, the other mark draws from 0, 1 and 3. This needs marks cleared by
        // Refresh, as SetMarks returns -1 for a mark still showing a letter, and -1 bars nothing.
        const int letter = marks[a]->SetMarks(false, -1);
        marks[b]->SetMarks(false, letter);
        // The arrow's side is drawn on its own here, so its direction does not tell whether a
        // target is present.
        const int side = Random::Range(0, 2);
        if (arrowObj) arrowObj->transform().localScale = arrowScale[static_cast<std::size_t>(side)];
    }
    SetShown(arrow, true);
    SetShown(checkButtons, true);
}

void D2SceneManager::Refresh() {
    SetShown(checkButtons, false);
    SetShown(oMark, false);
    SetShown(xMark, false);
    SetShown(arrow, false);
    for (auto& m : markControllers)
        if (D2MarkController* mark = m.get()) mark->HideMarks();
}

platform::Routine D2SceneManager::QuestRoutine() {
    while (leftSetCnt > 0) {
        WriteLeftSet();
        co_await platform::WaitForSeconds(1);
        SetMarks(Random::Range(0, 2) == 0);
        bWaitingAnswer = true;
        // The set lasts its whole window, answered or not.
        co_await platform::WaitForSeconds(showTerm);
        // A flag still up means nobody answered during the window. With a 3 s window, a whole pass
        // takes 1 + 3 + 0.4 = 4.4 s.
        if (bWaitingAnswer) Answered(false);
        co_await platform::WaitForSeconds(0.4);
        Refresh();
    }
}
