/*
 * Runs the grid search task: it loads the number of sets and the grid size, gathers the blocks of
 * the matching container and plays the sets in one coroutine. Each pass draws the sample and the
 * block marks, raises bWaitingAnswer and polls that flag until a click or the window's end closes
 * the set. Both ways of closing go through CheckAnswerNxN, which reads the outcome from the
 * blocks' own states. Refresh has to run between sets, because a mark that already shows a letter
 * does not take a new one.
 */
#include "games/cognitive/quest/D2NxNSceneManager.h"

#include "games/cognitive/quest/D2MarkController.h"
#include "games/cognitive/quest/D2NxNMarkController.h"
#include "games/cognitive/quest/QuestTaskSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/Text.h"

using platform::GameObject;
using platform::Random;

namespace {

// Row order matters: it is the index order of d2NxN and of the positions LoadConfig unpacks, set
// count first and block type second.
const QuestTaskSettings::Options<2> kOptions{{
    {"SetCntDropdown", QuestTaskSettings::kSetCntOptions, &BasicObject::trainingCount, "d2 grid set count"},
    {"BlockDropdown", QuestTaskSettings::kBlockOptions, &BasicObject::trainingBlockCount, "d2 grid block type"},
}};

void SetShown(const platform::Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

platform::Text* TextOf(GameObject* go) { return go ? go->GetComponent<platform::Text>() : nullptr; }

}  // namespace

// CheckAnswerNxN stops the routine by this same string, so the two must stay equal.
D2NxNSceneManager::D2NxNSceneManager() { RegisterRoutine("QuestRoutine", &D2NxNSceneManager::QuestRoutine); }

void D2NxNSceneManager::Start() {
    trainName = kTrainName;
    if (!BasicInit()) return;
    scoreBoard = GameObject::Find("Scoreboard");
    timeOver = GameObject::Find("TimeOverText");
    SetShown(scoreBoard, false);
    SetShown(timeOver, false);
    correctCntText = TextOf(getChildObject(scoreBoard.get(), "correctCnt"));
    wrongCntText = TextOf(getChildObject(scoreBoard.get(), "wrongCnt"));
    // A first entry of -1 means no choice has been stored yet; the defaults are the first set
    // count and the 4x4 grid.
    if (d2NxN[0] == -1) d2NxN = {0, 0};
}

void D2NxNSceneManager::PostConfigOpen() { QuestTaskSettings::ShowChoices(configPopup.get(), kOptions, d2NxN); }

void D2NxNSceneManager::PostConfigSave() { QuestTaskSettings::ReadChoices(configPopup.get(), kOptions, d2NxN); }

void D2NxNSceneManager::LoadConfig() {
    auto [setPos, type] = QuestTaskSettings::StartPositions(kOptions, d2NxN);
    SetCnt = leftSetCnt = QuestTaskSettings::SetCntOf(setPos);
    // blockType indexes both kBlockCounts and blockContainers, so a position outside 0 to 3 is
    // replaced before it is stored.
    if (type < 0 || type >= static_cast<int>(kBlockCounts.size())) {
        platform::Log::Warning("d2 grid: no block type " + std::to_string(type) + "; 4x4 is used");
        type = 0;
    }
    blockType = type;
}

void D2NxNSceneManager::StartTrain() {
    LoadConfig();
    iBlockCnt = kBlockCounts[static_cast<std::size_t>(blockType)];
    for (std::size_t i = 0; i < blockContainers.size(); ++i)
        SetShown(blockContainers[i], static_cast<int>(i) == blockType);
    // The list is rebuilt at each start, since the block type, and with it the container, may have
    // changed.
    blocks.clear();
    if (GameObject* container = blockContainers[static_cast<std::size_t>(blockType)].get()) {
        for (D2NxNMarkController* b : container->GetComponentsInChildren<D2NxNMarkController>(true)) {
            b->sceneManager = this;
            blocks.emplace_back(b);
        }
    }
    if (static_cast<int>(blocks.size()) != iBlockCnt)
        platform::Log::Warning("d2 grid: the container of block type " + std::to_string(blockType) + " holds " +
                               std::to_string(blocks.size()) + " blocks, not " + std::to_string(iBlockCnt));
    RestartQuestRoutine();
}

void D2NxNSceneManager::StopTrain() {
    StopQuestRoutine();
    TrainSceneManager::StopTrain();
}

// Compares the letter and then all eight dash objects, not the number of dashes: single dashes at
// places 0 and 1 differ from the doubled dash at place 0 (object 4), though both make two. Without
// a sample or a block the answer is "different", so nothing counts as alike.
bool D2NxNSceneManager::IsDifferentFromPrev(const D2MarkController* clickedBlock) const {
    const D2MarkController* sample = prevBlock.get();
    if (!sample || !clickedBlock) return true;
    if (clickedBlock->GetLetterNum() != sample->GetLetterNum()) return true;
    for (int i = 0; i < D2MarkController::kDotCount; ++i)
        if (clickedBlock->IsDotVisible(i) != sample->IsDotVisible(i)) return true;
    return false;
}

int D2NxNSceneManager::GetWaitingToBeFoundCnt() const {
    int n = 0;
    for (auto& b : blocks)
        if (b && b->IsWaitingToBeFound()) ++n;
    return n;
}

int D2NxNSceneManager::GetCorrectCnt() const {
    int n = 0;
    for (auto& b : blocks)
        if (b && b->IsCorrect()) ++n;
    return n;
}

int D2NxNSceneManager::GetWrongCnt() const {
    int n = 0;
    for (auto& b : blocks)
        if (b && b->IsWrong()) ++n;
    return n;
}

void D2NxNSceneManager::SetBlocks() {
    D2MarkController* sample = prevBlock.get();
    if (!sample || blocks.empty()) {
        platform::Log::Warning("d2 grid: the scene lacks its sample or its blocks");
        return;
    }
    // The sample is a target in 3 of 10 sets. It must be drawn first, as the copy below takes its
    // letter and dashes.
    sample->SetMarks(Random::Range(0, 10) < 3, -1);
    // Every set has at least this block to find.
    const auto copy = static_cast<std::size_t>(Random::Range(0, static_cast<int>(blocks.size())));
    // The copy is marked before the loop because SetMarks leaves a block that already has a letter
    // alone; in the other order SetMarkInfo would be the call without effect.
    if (D2NxNMarkController* b = blocks[copy].get()) b->SetMarkInfo(sample->GetLetterNum(), sample->GetDots());
    for (auto& b : blocks) {
        // One block in four is drawn as a target. A drawn mark may match the sample by chance, so
        // a set can hold more blocks to find than the copy.
        const bool target = Random::Range(0, 4) == 0;
        if (b) b->SetMarks(target, -1);  // the copy keeps its mark
    }
    const int n = static_cast<int>(blocks.size());
    // With a poll every 0.1 s, 20 polls per block make 2 s per block: 16 blocks give 320 polls, or
    // 32 s.
    showLoopCnt = 20 * n;
    showTerm = static_cast<float>(2 * n);
}

void D2NxNSceneManager::CheckAnswerNxN(bool bCheckByMachine, bool bCorAnswer) {
    (void)bCorAnswer;  // the scoreboard counts the blocks' states
    // A set is closed once; later calls for it fall through here, so leftSetCnt drops by one per
    // closed set.
    if (!bWaitingAnswer) return;
    const int waiting = GetWaitingToBeFoundCnt();
    if (!bCheckByMachine) {
        if (waiting > 0) return;  // the set goes on
        leftSetCnt -= 1;
        SetShown(scoreBoard, true);
        if (platform::Text* t = correctCntText.get()) t->SetText(": " + std::to_string(GetCorrectCnt()));
        if (platform::Text* t = wrongCntText.get()) t->SetText(": " + std::to_string(GetWrongCnt()));
        bWaitingAnswer = false;
    } else {
        if (waiting == 0) return;
        SetShown(timeOver, true);
        bWaitingAnswer = false;
        leftSetCnt -= 1;
    }
    if (leftSetCnt <= 0) {
        // The last set: nothing follows it; the training runs on until its clock ends.
        WriteLeftSet();
        // Stopping the routine keeps its Refresh from running, so the last set's scoreboard or
        // time-over text stays on show.
        StopCoroutine("QuestRoutine");
    }
}

void D2NxNSceneManager::Refresh() {
    SetShown(scoreBoard, false);
    SetShown(timeOver, false);
    for (auto& b : blocks)
        if (D2NxNMarkController* block = b.get()) block->HideMarks();
    if (D2MarkController* sample = prevBlock.get()) sample->HideMarks();
}

platform::Routine D2NxNSceneManager::QuestRoutine() {
    while (leftSetCnt > 0) {
        WriteLeftSet();
        co_await platform::WaitForSeconds(1);
        SetBlocks();
        bWaitingAnswer = true;
        // The flag is read after each short wait, so a finished grid ends the set within about 0.1
        // s instead of using up the window.
        for (int polls = 0; polls < showLoopCnt; ++polls) {
            co_await platform::WaitForSeconds(0.1);
            if (!bWaitingAnswer) break;
        }
        CheckAnswerNxN(true, false);  // the window's end; nothing when the set already ended
        co_await platform::WaitForSeconds(1.5);
        Refresh();
    }
}
