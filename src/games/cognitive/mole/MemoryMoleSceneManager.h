#pragma once
// Memory mole (scene 10, training "VO-MoleMemory"): round n shows a sequence of n moles, each
// on show for the display time of the score at the moment it rises; the player then strikes
// the same holes in order. A cleared round adds its number in points and the next round is one
// longer; a wrong strike costs one of five hammer lives and replays the round with a new
// sequence; losing the last life ends the training. The hammer always swings at power 4.
//
// No hole shows twice in a row, also across rounds and replays (the previous mole carries over).
#include <map>
#include <memory>
#include <vector>

#include "games/cognitive/mole/MoleSequenceController.h"
#include "games/cognitive/mole/WackaMoleSceneManager.h"

namespace platform {
class Text;
}

class MemoryMoleSceneManager : public WackaMoleSceneManager {
public:
    MemoryMoleSceneManager();

    // Also: no sequence showing, an answer awaited, no wrong strike in hand.
    bool isHammerable() override;
    // Checks the strike against the expected step.
    void NotifyHit() override;
    // Raises a mole without items.
    void StartPopupRoutine(float popTime, int moleNum) override;

    // ---- fields ----
    bool bShowSeq = false;
    bool bWaiting = false;
    bool bFail = false;
    int roundNum = 1;
    int curCheckNum = 0;
    platform::Ref<platform::Text> roundLabel;
    platform::Ref<platform::Text> resultLabel;
    platform::AudioClipPtr clearClip;
    platform::AudioClipPtr wrongClip;
    std::vector<platform::Ref<platform::GameObject>> hammerLives;
    platform::Ref<platform::GameObject> goLabel;
    int hammerLife = 5;
    int curHammerLife = 5;
    std::map<int, std::shared_ptr<MoleSequenceController>> moleSeqDic;
    // The hole shown last (-1 before the first).
    int prevMoleNum = -1;

    // Seconds on show of the next mole, by the latest score (DisplayDelayTable).
    float calcDelay();

    void Start() override;

protected:
    void PostStartTrain() override;
    // A hole whose mole is down and that is not the previous mole. Should none qualify (not
    // with ten holes and these timings), any other hole than the previous one, at once.
    int DrawHole();

    platform::Routine StartMemoryMoles();
    platform::Routine ShowRoundRoutine();
    platform::Routine FailRoutine();
};
