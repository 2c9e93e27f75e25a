#pragma once
// One chest of the chest quiz: balls of up to three colours fly into it and out of it, one move
// at a time, and at the end of a set its bubble may ask how many balls of a colour it holds.
// A colour's count is -1 while the colour has not been used in the set, else 0 to 5.
#include <array>
#include <vector>

#include "core/BasicObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class MemoBoxController;

class ChestController : public BasicObject {
public:
    static constexpr int REMAIN_MAX_NUM = 5;

    // Finds "BallsContainer" when the chest first runs.
    void Start() override;

    // One move with a colour drawn among the first `maxColorCnt`: a colour the chest does not
    // hold comes in, a full one (5) goes out, otherwise in with 2 chances in 3.
    void SetRound(int maxColorCnt);
    // One ball of the colour flies in from a launch point.
    void PutIn(int colorNum);
    // One ball of the colour flies out to a landing point; a colour the chest does not hold
    // stays as it is.
    void PutOut(int colorNum);
    // No colour used; bubble hidden.
    void Refresh();
    // A used colour shown in the bubble and its count; -1 when the chest was not used.
    int GetBallCnt();

    // ---- set in the scene ----
    std::array<platform::Ref<platform::GameObject>, 3> ballTemplate;
    std::array<platform::Ref<platform::GameObject>, 2> shootPos;
    std::array<platform::Ref<platform::GameObject>, 2> throwPos;
    platform::Ref<platform::GameObject> inChestPosition;
    platform::Ref<platform::GameObject> outChestPosition;
    platform::Ref<platform::GameObject> inBallsContainer;
    platform::Ref<MemoBoxController> memoBox;
    // -1 always side 0, 0 a random side per ball, any other value always side 1.
    int leftOrRight = 0;

    // ---- set by code ----
    platform::Ref<platform::GameObject> ballsContainer;
    std::array<int, 3> remainColorNums{-1, -1, -1};

private:
    int Side() const;
    // A copy of the colour's ball template under `parent`, flying from `from` to `to`.
    void Launch(int colorNum, platform::GameObject* parent, const platform::Vector3& from, const platform::Vector3& to,
                platform::GameObject* next, bool gettingIn);
};
