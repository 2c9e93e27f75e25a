/*
 * Runs the chest quiz from one coroutine: after the ready popup, each set plays random ball moves,
 * shuffles the chests at level 10, asks one chest for its count and waits for a count button. The
 * chests keep the ball counts; this class keeps only the expected answer in questBallCnt.
 * StartTrain must choose the chest list and record the home places before the routine starts, and
 * Refresh returns both chests and counts to their starting state after each set.
 */
#include "games/cognitive/quest/MemoBoxSceneManager.h"

#include <algorithm>

#include "games/cognitive/quest/ChestController.h"
#include "games/cognitive/quest/MemoBoxReadyController.h"
#include "games/cognitive/quest/QuestTaskSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/media/Tween.h"

using platform::GameObject;
using platform::Random;

namespace {

// The rows follow the index order of memoBox: set count, window, level.
const QuestTaskSettings::Options<3> kOptions{{
    {"SetCntDropdown", QuestTaskSettings::kSetCntOptions, &BasicObject::trainingCount, "chest-quiz set count"},
    {"IntervalDropdown", QuestTaskSettings::kIntervalOptions, &BasicObject::trainingTime, "chest-quiz window"},
    {"GameLevelDropdown", QuestTaskSettings::kLevelOptions, &BasicObject::trainingGameLevel, "chest-quiz level"},
}};

void SetShown(const platform::Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

MemoBoxSceneManager::MemoBoxSceneManager() { RegisterRoutine("QuestRoutine", &MemoBoxSceneManager::QuestRoutine); }

// Levels 1 to 9 cycle through one, two and three colours: level 5 gives 4 % 3 + 1 = 2. Level 10
// would come out as one colour by that formula, so it is set to three apart.
int MemoBoxSceneManager::ColorCntOf(int level) { return level == 10 ? 3 : (level - 1) % 3 + 1; }

int MemoBoxSceneManager::BaseMoveCntOf(int level) {
    if (level <= 3) return 7;
    if (level <= 6) return 12;
    return 20;
}

int MemoBoxSceneManager::ChestSetOf(int level) {
    if (level < 4) return 0;
    if (level <= 6) return 1;
    return 2;
}

void MemoBoxSceneManager::Start() {
    trainName = kTrainName;
    if (!BasicInit()) return;
    timeOver = GameObject::Find("TimeOverText");
    SetShown(timeOver, false);
    // The chest list is filled in StartTrain; while it is empty, this call only hides the marks
    // and buttons and clears the question.
    Refresh();
    if (memoBox[0] == -1) memoBox = {0, 2, 0};
}

void MemoBoxSceneManager::PostConfigOpen() { QuestTaskSettings::ShowChoices(configPopup.get(), kOptions, memoBox); }

void MemoBoxSceneManager::PostConfigSave() { QuestTaskSettings::ReadChoices(configPopup.get(), kOptions, memoBox); }

void MemoBoxSceneManager::LoadConfig() {
    const auto [setPos, windowPos, levelPos] = QuestTaskSettings::StartPositions(kOptions, memoBox);
    SetCnt = leftSetCnt = QuestTaskSettings::SetCntOf(setPos);
    // Window positions 0, 1, 2 give 2, 4, 6 s. showLoopCnt is derived from showTerm below, so this
    // has to come first.
    showTerm = static_cast<float>(2 * windowPos + 2);
    gameLevel = levelPos + 1;
    // The level rules count on 1 to 10; level 0, for example, would give ColorCntOf (0 - 1) % 3 +
    // 1 = 0 colours.
    if (gameLevel < 1 || gameLevel > QuestTaskSettings::kLevelOptions) {
        platform::Log::Warning("chest quiz: no level " + std::to_string(gameLevel) + "; level 1 is used");
        gameLevel = 1;
    }
    showLoopCnt = QuestTaskSettings::LoopCntOf(showTerm);
}

// The cap keeps every index into chestPoses within its four entries, however many chests the set
// holds.
int MemoBoxSceneManager::ShuffledCount() const {
    return std::min(static_cast<int>(chests.size()), kMaxShuffledChests);
}

void MemoBoxSceneManager::StartTrain() {
    LoadConfig();
    const int set = ChestSetOf(gameLevel);
    const std::vector<platform::Ref<ChestController>>* sets[3] = {&chests0, &chests1, &chests2};
    chests = *sets[set];
    for (int i = 0; i < 3; ++i) SetShown(chestsContainers[static_cast<std::size_t>(i)], i == set);
    if (gameLevel == 10) {
        if (static_cast<int>(chests.size()) > kMaxShuffledChests)
            platform::Log::Warning("chest quiz: the level-10 set holds " + std::to_string(chests.size()) +
                                   " chests; the first four change places");
        // Home places are read before the routine can move a chest; both the shuffle and Refresh
        // take their positions from here.
        for (int i = 0; i < ShuffledCount(); ++i)
            if (ChestController* c = chests[static_cast<std::size_t>(i)].get())
                chestPoses[static_cast<std::size_t>(i)] = c->transform().position();
    }
    if (chests.empty()) platform::Log::Warning("chest quiz: the chest set " + std::to_string(set) + " is empty");
    RestartQuestRoutine();
}

void MemoBoxSceneManager::StopTrain() {
    StopQuestRoutine();
    TrainSceneManager::StopTrain();
}

void MemoBoxSceneManager::MemoBoxButtonClicked(int num) {
    // Presses outside an open question are ignored; questBallCnt holds the count that GetBallCnt
    // gave for the bubble's colour.
    if (!bWaitingAnswer) return;
    Answered(num == questBallCnt);
}

void MemoBoxSceneManager::TestButtonClicked() {
    if (chests.empty() || !chests[0]) return;
    chests[0]->PutOut(Random::Range(0, 3));
}

void MemoBoxSceneManager::Refresh() {
    SetShown(oMark, false);
    SetShown(xMark, false);
    questBallCnt = -1;
    for (auto& c : chests)
        if (ChestController* chest = c.get()) chest->Refresh();
    if (gameLevel == 10) {
        for (int i = 0; i < ShuffledCount(); ++i)
            if (ChestController* chest = chests[static_cast<std::size_t>(i)].get()) {
                // The move is ended before the position is set, otherwise a tween still running
                // could carry the chest away from home again.
                platform::Tweens::Kill(chest->gameObject());
                chest->transform().SetPosition(chestPoses[static_cast<std::size_t>(i)]);
            }
    }
    SetShown(CountButtons, false);
}

platform::Routine MemoBoxSceneManager::QuestRoutine() {
    // The ready popup, without holding the clock, for 2 s.
    if (MemoBoxReadyController* ready = readyPopup.get()) {
        OpenPopup(ready->gameObject(), false);
        ready->SetLevel(gameLevel);
    }
    co_await platform::WaitForSeconds(2);
    // Another popup opened meanwhile (pause) stays open.
    if (MemoBoxReadyController* ready = readyPopup.get())
        if (ready->gameObject()->activeInHierarchy()) ClosePopup();

    while (leftSetCnt > 0) {
        WriteLeftSet();
        co_await platform::WaitForSeconds(1);
        const int n = static_cast<int>(chests.size());
        // An empty set ends the routine here, before n is used as a random range and as a divisor.
        if (n == 0) co_return;
        const int moves = BaseMoveCntOf(gameLevel) + Random::Range(0, 3);
        for (int m = 0; m < moves; ++m) {
            // Each move draws its chest anew, so one chest may get several moves and another none.
            // At level 1 the 7 to 9 moves take 21 to 27 s.
            if (ChestController* chest = chests[static_cast<std::size_t>(Random::Range(0, n))].get())
                chest->SetRound(ColorCntOf(gameLevel));
            co_await platform::WaitForSeconds(3);
        }
        if (gameLevel == 10) {
            const int shuffled = ShuffledCount();
            const int steps = Random::Range(1, 4);
            for (int r = 0; r < steps; ++r) {
                // Targets are counted from the chest's home index, so each step shifts every chest
                // one place further: with four chests, chest 3 goes to place 0 at r = 0 and place
                // 1 at r = 1. One to three steps leave none of the four at home. The 0.8 s move
                // fits within the 1 s wait.
                for (int i = 0; i < shuffled; ++i)
                    if (ChestController* chest = chests[static_cast<std::size_t>(i)].get())
                        platform::Tweens::Move(chest->transform(),
                                               chestPoses[static_cast<std::size_t>((i + 1 + r) % shuffled)], 0.8);
                co_await platform::WaitForSeconds(1);
            }
        }
        // The search starts at a random chest and wraps round, e.g. 2, 0, 1 for n = 3 and start =
        // 2. It skips chests without a used colour and stops at the first with one, because
        // GetBallCnt also opens the bubble and only one may ask.
        const int start = Random::Range(0, n);
        for (int k = 0; k < n; ++k) {
            ChestController* chest = chests[static_cast<std::size_t>((start + k) % n)].get();
            const int cnt = chest ? chest->GetBallCnt() : -1;
            if (cnt != -1) {
                questBallCnt = cnt;
                break;
            }
        }
        bWaitingAnswer = true;
        SetShown(CountButtons, true);
        for (int polls = 0; polls < showLoopCnt; ++polls) {
            co_await platform::WaitForSeconds(0.1);
            if (!bWaitingAnswer) break;
        }
        // A window that ran out unanswered is entered as a wrong answer.
        if (bWaitingAnswer) Answered(false);
        co_await platform::WaitForSeconds(1);
        Refresh();
    }
}
