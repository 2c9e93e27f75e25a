#pragma once
// The d2 grid: a sample mark and a grid of 16, 36, 64 or 100 marks; the trainee clicks every
// grid mark that looks exactly like the sample before the set's window (2 s per block) ends.
// A set ends when every alike block is found (the scoreboard shows the right and wrong
// clicks) or when its window ends ("TimeOverText").
#include <array>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/time/Routine.h"
#include "session/TrainSceneManager.h"

namespace platform {
class Text;
}
class D2MarkController;
class D2NxNMarkController;

class D2NxNSceneManager : public TrainSceneManager {
public:
    D2NxNSceneManager();

    static constexpr const char* kTrainName = "VO-D2Grid";
    static constexpr std::array<int, 4> kBlockCounts{16, 36, 64, 100};

    void Start() override;
    void LoadConfig() override;

    // A new set: the sample, one block copying it, every other block its own mark; the
    // window by the number of blocks.
    void SetBlocks();
    // The block does not look exactly like the sample (letter and every dash).
    bool IsDifferentFromPrev(const D2MarkController* clickedBlock) const;
    int GetWaitingToBeFoundCnt() const;
    int GetCorrectCnt() const;
    int GetWrongCnt() const;
    // A click (bCheckByMachine false) or the window's end (true) on the open set.
    void CheckAnswerNxN(bool bCheckByMachine, bool bCorAnswer);
    // Hides the scoreboard and "TimeOverText", hides and resets every block, hides the sample.
    void Refresh();

    // 0 4x4, 1 6x6, 2 8x8, 3 10x10.
    int blockType = 0;
    // ---- set in the scene ----
    std::array<platform::Ref<platform::GameObject>, 4> blockContainers;
    platform::Ref<D2MarkController> prevBlock;
    // ---- found in the scene or taken at the start ----
    std::vector<platform::Ref<D2NxNMarkController>> blocks;
    platform::Ref<platform::GameObject> scoreBoard;
    platform::Ref<platform::Text> correctCntText;
    platform::Ref<platform::Text> wrongCntText;
    platform::Ref<platform::GameObject> timeOver;

protected:
    void PostConfigSave() override;
    void PostConfigOpen() override;
    void StartTrain() override;
    void StopTrain() override;
    virtual platform::Routine QuestRoutine();
};
