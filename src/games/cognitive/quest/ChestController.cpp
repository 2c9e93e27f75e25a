/*
 * Makes a chest's moves and keeps remainColorNums, the counts that GetBallCnt later returns as the
 * answer. SetRound draws a colour and chooses PutIn or PutOut; each changes the count first and
 * then has Launch send a ball flying, so the count runs ahead of what is seen. Refresh marks the
 * three colours unused before a new set.
 */
#include "games/cognitive/quest/ChestController.h"

#include "games/cognitive/quest/MemoBoxController.h"
#include "games/cognitive/quest/ProjectileController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using platform::GameObject;
using platform::Random;
using platform::Vector3;

namespace {

bool IsColor(int c) { return c >= 0 && c < 3; }

// An unset scene reference counts as the world origin.
Vector3 WorldOf(const platform::Ref<GameObject>& go) { return go ? go->transform().position() : Vector3{0, 0, 0}; }

}  // namespace

void ChestController::Start() {
    ballsContainer = GameObject::Find("BallsContainer");
    if (!ballsContainer) platform::Log::Warning("chest quiz: the scene has no \"BallsContainer\"");
}

// The result indexes shootPos and throwPos, which hold two points each.
int ChestController::Side() const {
    if (leftOrRight == -1) return 0;
    if (leftOrRight == 0) return Random::Range(0, 2);
    return 1;
}

void ChestController::SetRound(int maxColorCnt) {
    const int color = Random::Range(0, maxColorCnt);
    // A maxColorCnt above 3 can draw a number with no colour; that call then makes no move.
    if (!IsColor(color)) return;
    const int n = remainColorNums[static_cast<std::size_t>(color)];
    // Covers both an unused colour (-1) and an emptied one (0), as neither has a ball to throw
    // out.
    if (n <= 0)
        PutIn(color);
    else if (n >= REMAIN_MAX_NUM)
        PutOut(color);
    else if (Random::Range(0, 3) >= 1)
        PutIn(color);
    else
        PutOut(color);
}

// colorNum indexes the templates unchecked, so callers test it with IsColor first. The ball flies
// under parent, and next, the container on the other side of the move, is handed to the flight.
void ChestController::Launch(int colorNum, GameObject* parent, const Vector3& from, const Vector3& to, GameObject* next,
                             bool gettingIn) {
    GameObject* tmpl = ballTemplate[static_cast<std::size_t>(colorNum)].get();
    if (!tmpl) {
        platform::Log::Warning("chest quiz: no ball template of colour " + std::to_string(colorNum));
        return;
    }
    if (!parent) {
        platform::Log::Warning("chest quiz: a ball has no container to fly in");
        return;
    }
    GameObject* ball = GameObject::Instantiate(*tmpl, parent, false);
    ball->SetActive(true);
    ProjectileController* flight = ball->GetComponent<ProjectileController>();
    if (!flight) flight = ball->AddComponent<ProjectileController>();
    // The height of outChestPosition is passed for both directions, in and out.
    const float rim = WorldOf(outChestPosition).y;
    flight->SetPositions(from.x, from.y, from.z, to.x, to.y, to.z, rim, next, gettingIn);
}

void ChestController::PutIn(int colorNum) {
    if (!IsColor(colorNum)) return;
    // Looked up again in case Start has not run yet or found nothing.
    if (!ballsContainer) ballsContainer = GameObject::Find("BallsContainer");
    int& n = remainColorNums[static_cast<std::size_t>(colorNum)];
    // The first ball of an unused colour takes -1 to 1; adding one would give 0. The limit of 5 is
    // kept by SetRound, not here.
    n = n < 0 ? 1 : n + 1;
    const int side = Side();
    Launch(colorNum, ballsContainer.get(), WorldOf(shootPos[static_cast<std::size_t>(side)]), WorldOf(inChestPosition),
           inBallsContainer.get(), true);
}

void ChestController::PutOut(int colorNum) {
    if (!IsColor(colorNum)) return;
    if (!ballsContainer) ballsContainer = GameObject::Find("BallsContainer");
    int& n = remainColorNums[static_cast<std::size_t>(colorNum)];
    if (n <= 0) {
        // Nothing of that colour to throw out: the count never drops below 0, and a colour
        // not used in the set stays unused.
        platform::Log::Info("chest quiz: no ball of colour " + std::to_string(colorNum) + " to throw out");
        return;
    }
    // Going from 1 to 0 leaves the colour used, so GetBallCnt may still ask about it.
    n -= 1;
    const int side = Side();
    Launch(colorNum, inBallsContainer.get(), WorldOf(inChestPosition), WorldOf(throwPos[static_cast<std::size_t>(side)]),
           ballsContainer.get(), false);
}

void ChestController::Refresh() {
    remainColorNums = {-1, -1, -1};
    if (MemoBoxController* bubble = memoBox.get()) bubble->gameObject()->SetActive(false);
}

// Starts at a random colour and wraps round: start 2 tries 2, 0, 1. Only -1 is skipped, so 0 is a
// valid answer: with counts 3, -1, 0 and start 1, colour 2 is shown and 0 returned.
int ChestController::GetBallCnt() {
    const int start = Random::Range(0, 3);
    for (int k = 0; k < 3; ++k) {
        const int c = (start + k) % 3;
        const int n = remainColorNums[static_cast<std::size_t>(c)];
        if (n == -1) continue;
        if (MemoBoxController* bubble = memoBox.get()) {
            bubble->gameObject()->SetActive(true);
            bubble->ShowBall(c);
        }
        return n;
    }
    return -1;
}
