/*
 * Runs timed same-or-mirrored questions until no sets are left. StartTrain turns the options into
 * a set count and a poll count, then restarts QuestRoutine; the routine's loops read both counts,
 * so LoadConfig has to come first. For each question the routine builds a pair with SetCubes,
 * raises bWaitingAnswer, polls until that flag drops or the polls run out, and clears up with
 * Refresh.
 */
#include "games/cognitive/quest/MentalRotationSceneManager.h"

#include "games/cognitive/quest/CubeControl.h"
#include "games/cognitive/quest/QuestTaskSettings.h"
#include "games/cognitive/quest/RotateController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using platform::GameObject;
using platform::Random;

namespace {

// Row order is the element order of mentalRotation: set count first, window second. LoadConfig
// unpacks the positions in the same order.
const QuestTaskSettings::Options<2> kOptions{{
    {"SetCntDropdown", QuestTaskSettings::kSetCntOptions, &BasicObject::trainingCount, "mental-rotation set count"},
    {"IntervalDropdown", QuestTaskSettings::kIntervalOptions, &BasicObject::trainingTime, "mental-rotation window"},
}};

void SetShown(const platform::Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

MentalRotationSceneManager::MentalRotationSceneManager() {
    RegisterRoutine("QuestRoutine", &MentalRotationSceneManager::QuestRoutine);
}

void MentalRotationSceneManager::Start() {
    trainName = kTrainName;
    if (!BasicInit()) return;
    scoreBoard = GameObject::Find("Scoreboard");
    timeOver = GameObject::Find("TimeOverText");
    SetShown(scoreBoard, false);
    SetShown(timeOver, false);
    // Without a first builder the count stays 0, and SetCubes then logs and returns before drawing
    // a shape.
    if (CubeControl* first = cubeControls[0].get())
        blockTypeCnt = first->getBlockTypeCnt();
    else
        platform::Log::Warning("mental rotation: the scene has no first figure builder");
    // -1 in the first element marks choices not yet made; {0, 2} stands for 50 sets and a 15 s
    // window.
    if (mentalRotation[0] == -1) mentalRotation = {0, 2};
}

void MentalRotationSceneManager::PostConfigOpen() { QuestTaskSettings::ShowChoices(configPopup.get(), kOptions, mentalRotation); }

void MentalRotationSceneManager::PostConfigSave() { QuestTaskSettings::ReadChoices(configPopup.get(), kOptions, mentalRotation); }

void MentalRotationSceneManager::LoadConfig() {
    const auto [setPos, windowPos] = QuestTaskSettings::StartPositions(kOptions, mentalRotation);
    SetCnt = leftSetCnt = QuestTaskSettings::SetCntOf(setPos);
    showTerm = static_cast<float>(5 * windowPos + 5);
    showLoopCnt = QuestTaskSettings::LoopCntOf(showTerm);
}

void MentalRotationSceneManager::StartTrain() {
    LoadConfig();
    RestartQuestRoutine();
}

void MentalRotationSceneManager::StopTrain() {
    StopQuestRoutine();
    for (auto& c : cubeContainers) SetShown(c, false);
    TrainSceneManager::StopTrain();
}

void MentalRotationSceneManager::SetCubes() {
    CubeControl* first = cubeControls[0].get();
    CubeControl* second = cubeControls[1].get();
    if (!first || !second || blockTypeCnt <= 0) {
        platform::Log::Warning("mental rotation: the scene lacks its two figure builders");
        return;
    }
    bCorrectQuest = Random::Range(0, 2) == 0;
    // A redraw needs at least two shapes: a single one would equal prevDim0 for ever from the
    // second question on.
    int shape = Random::Range(0, blockTypeCnt);
    while (blockTypeCnt > 1 && shape == prevDim0) shape = Random::Range(0, blockTypeCnt);
    prevDim0 = shape;
    const int variant = Random::Range(0, 2);
    first->CreateBlockArray(shape, variant);
    // 1 - variant swaps 0 and 1: for a mirrored question with variant 1, the second figure is
    // variant 0 of the same shape.
    second->CreateBlockArray(shape, bCorrectQuest ? variant : 1 - variant);
    for (auto& c : cubeContainers)
        if (GameObject* g = c.get())
            if (RotateController* spin = g->GetComponent<RotateController>()) spin->StartRotate();
    SetShown(checkButtons, true);
}

void MentalRotationSceneManager::Refresh() {
    SetShown(oMark, false);
    SetShown(xMark, false);
    for (std::size_t i = 0; i < cubeContainers.size(); ++i) {
        if (GameObject* g = cubeContainers[i].get())
            if (RotateController* spin = g->GetComponent<RotateController>()) spin->StopRotate();
        if (CubeControl* builder = cubeControls[i].get()) builder->DeleteBlocks();
    }
    SetShown(checkButtons, false);
}

platform::Routine MentalRotationSceneManager::QuestRoutine() {
    while (leftSetCnt > 0) {
        WriteLeftSet();
        co_await platform::WaitForSeconds(1);
        SetCubes();
        bWaitingAnswer = true;
        // The limit is tested before each wait and the answer after it, so a 15 s window is 150
        // waits, and an answer during the last one still ends the loop ahead of the timeout.
        for (int polls = 0;; ++polls) {
            if (polls >= showLoopCnt) {
                Answered(false);
                break;
            }
            co_await platform::WaitForSeconds(0.1);
            if (!bWaitingAnswer) break;
        }
        co_await platform::WaitForSeconds(1);
        Refresh();
    }
}
