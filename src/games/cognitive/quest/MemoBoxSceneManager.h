#pragma once
// The chest memory quiz: balls of up to three colours fly into and out of a row of chests, one
// move every 3 s (at level 10 the chests then change places); at the end one chest's bubble
// shows a colour and the trainee answers with the count buttons how many balls of that colour
// the chest holds. The level (1 to 10) sets the colours in play, the chest set, the number of
// moves and the shuffle.
#include <array>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "platform/time/Routine.h"
#include "session/TrainSceneManager.h"

class ChestController;
class MemoBoxReadyController;

class MemoBoxSceneManager : public TrainSceneManager {
public:
    MemoBoxSceneManager();

    static constexpr const char* kTrainName = "VO-ChestMemory";
    static constexpr int BALL_RED = 0;
    static constexpr int BALL_YELLOW = 1;
    static constexpr int BALL_BLUE = 2;
    static constexpr int kMaxShuffledChests = 4;

    void Start() override;
    void LoadConfig() override;

    // The count buttons (`num` is the count).
    void MemoBoxButtonClicked(int num);
    // The first chest of the set throws out a ball of a random colour.
    void TestButtonClicked();
    // Hides the marks; no question; every chest of the set empty with its bubble hidden; at
    // level 10 the chests back home; the count buttons hidden.
    void Refresh();

    // Rules of a level: colours in play, moves before the random 0 to 2 more, chest set.
    static int ColorCntOf(int level);
    static int BaseMoveCntOf(int level);
    static int ChestSetOf(int level);

    // ---- set in the scene ----
    std::vector<platform::Ref<ChestController>> chests0;
    std::vector<platform::Ref<ChestController>> chests1;
    std::vector<platform::Ref<ChestController>> chests2;
    std::array<platform::Ref<platform::GameObject>, 3> chestsContainers;
    platform::Ref<platform::GameObject> CountButtons;
    platform::Ref<MemoBoxReadyController> readyPopup;
    // ---- set by code ----
    std::vector<platform::Ref<ChestController>> chests;
    std::array<platform::Vector3, kMaxShuffledChests> chestPoses{};
    platform::Ref<platform::GameObject> timeOver;
    int questBallCnt = -1;

protected:
    void PostConfigSave() override;
    void PostConfigOpen() override;
    void StartTrain() override;
    void StopTrain() override;
    virtual platform::Routine QuestRoutine();

private:
    // Chests that change places at level 10: the set's first four.
    int ShuffledCount() const;
};
