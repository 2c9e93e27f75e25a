// Answer handling of the question tasks: the O, X and check buttons, one answer per open
// window, the O or X mark, the count of sets left and the stop of the question loop after the
// last set.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "session/TrainSceneManager.h"

void TrainSceneManager::OButtonClicked() {
    if (!bWaitingAnswer) return;
    Answered(IsCorrectQuest());
}

void TrainSceneManager::XButtonClicked() {
    if (!bWaitingAnswer) return;
    Answered(!IsCorrectQuest());
}

void TrainSceneManager::CheckButtonClicked() { CheckAnswer(false); }

bool TrainSceneManager::GetbTraining() const { return bTraining; }

void TrainSceneManager::Answered(bool bCorAns) {
    leftSetCnt -= 1;
    // Further presses do nothing until the task opens the next window.
    bWaitingAnswer = false;
    ShowOXMark(bCorAns);
}

void TrainSceneManager::ShowOXMark(bool isCorrect) {
    if (platform::GameObject* mark = isCorrect ? oMark.get() : xMark.get())
        mark->SetActive(true);
    else
        platform::Log::Warning(std::string("question task: the scene has no ") + (isCorrect ? "O" : "X") + " mark");
    if (leftSetCnt <= 0) {
        // The last set: its mark stays, no further question comes; the training runs on until
        // its clock ends or a stop ends it.
        WriteLeftSet();
        StopCoroutine("QuestRoutine");
    }
}

void TrainSceneManager::WriteLeftSet() {
    if (platform::Text* text = leftSetText.get()) text->SetText(std::to_string(leftSetCnt));
}

void TrainSceneManager::RestartQuestRoutine() {
    bWaitingAnswer = false;
    StopCoroutine("QuestRoutine");
    StartCoroutine("QuestRoutine");
}

void TrainSceneManager::StopQuestRoutine() {
    StopCoroutine("QuestRoutine");
    bWaitingAnswer = false;
}
