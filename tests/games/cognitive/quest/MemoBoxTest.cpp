// The chest memory quiz: levels, the ready popup, the moves and their timing, the counts of a
// chest, the question and its answer, the level-10 shuffle, and the balls' flights.
#include <gtest/gtest.h>

#include "games/cognitive/quest/ChestController.h"
#include "games/cognitive/quest/MemoBoxController.h"
#include "games/cognitive/quest/MemoBoxSceneManager.h"
#include "games/cognitive/quest/ProjectileController.h"
#include "QuestFixture.h"

namespace {

using platform::GameObject;

class MemoBoxTest : public QuestFixture {
protected:
    // The level is picked by a zero-based position: 0 runs level 1 and 9 runs level 10. It has to
    // be stored before the scene opens, so that the training starts with it.
    MemoBoxSceneManager* Start(int levelPos = 0) {
        BasicObject::memoBox = {0, 2, levelPos};
        return OpenAndStart<MemoBoxSceneManager>(MemoBoxSceneAsset::kBuildIndex);
    }
    // The chest whose bubble is shown, or null.
    static ChestController* AskedChest(MemoBoxSceneManager* m) {
        // Null comes back for no bubble and also for two or more, so a test that asserts a
        // non-null result has proved that exactly one chest is asked about.
        ChestController* asked = nullptr;
        int shown = 0;
        for (auto& c : m->chests)
            if (c->memoBox->gameObject()->activeSelf()) {
                asked = c.get();
                ++shown;
            }
        return shown == 1 ? asked : nullptr;
    }
};

TEST_F(MemoBoxTest, LevelOneRunsRedBallsInChestSetZeroAndAsksAboutAUsedChest) {
    auto* m = Start();
    const double start = GameNow();
    EXPECT_EQ(m->gameLevel, 1);
    EXPECT_TRUE(Shown("ReadyPopup"));
    EXPECT_TRUE(Shown("Balls1"));
    EXPECT_FALSE(Shown("Balls2"));
    EXPECT_DOUBLE_EQ(Scale(), 1.0);  // the ready popup does not hold the clock
    EXPECT_TRUE(Shown("Chests0"));
    EXPECT_FALSE(Shown("Chests1"));
    EXPECT_FALSE(Shown("Chests2"));
    RunFor(2.01);
    EXPECT_FALSE(Shown("PopupPanel"));

    const char* answers[] = {"right", "wrong", "none"};
    // The first set starts when the ready popup's 2 s are over. Later sets take their start from
    // the moment the count buttons disappear.
    double setStart = start + 2.0;
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // The longest set needs 1 + 9 * 3 = 28 s after the popup, so 60 s is ample.
        ASSERT_TRUE(UntilWindow(m, 60));
        // 1 s, then 7 to 9 moves of 3 s each.
        const double moves = (GameNow() - setStart - 1.0) / 3.0;
        // A window that opens 25 s after the set's start gives (25 - 1) / 3 = 8 moves. A fraction
        // here would mean that some move did not last 3 s.
        EXPECT_NEAR(moves, std::round(moves), 1e-6);
        EXPECT_GE(moves, 7 - 1e-6);
        EXPECT_LE(moves, 9 + 1e-6);
        EXPECT_TRUE(Shown("CountButtons"));
        for (auto& c : m->chests) {
            EXPECT_EQ(c->remainColorNums[1], -1);  // only red at level 1
            EXPECT_EQ(c->remainColorNums[2], -1);
        }
        ChestController* asked = AskedChest(m);
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked->remainColorNums[0], m->questBallCnt);
        // Zero is a valid question: the chest had a red ball and lost it again. Only -1, a colour
        // the chest never had, must not be asked.
        EXPECT_GE(m->questBallCnt, 0);
        EXPECT_TRUE(asked->memoBox->ballImages[0]->activeSelf());

        const double opened = GameNow();
        if (std::string(answer) == "right") {
            ASSERT_TRUE(Press("CountButton" + std::to_string(m->questBallCnt)));
            EXPECT_TRUE(Shown("OMark"));
        } else if (std::string(answer) == "wrong") {
            // The remainder keeps the wrong answer on a button from 0 to 5: a count of 5 presses
            // button 0, a count of 2 presses button 3.
            ASSERT_TRUE(Press("CountButton" + std::to_string((m->questBallCnt + 1) % 6)));
            EXPECT_TRUE(Shown("XMark"));
        } else {
            // Without a press the window runs its full 6 s and is then judged as wrong.
            ASSERT_TRUE(UntilClosed(m));
            EXPECT_NEAR(GameNow() - opened, 6.0, 1e-6);
            EXPECT_TRUE(Shown("XMark"));
        }
        ASSERT_TRUE(UntilClosed(m));
        // The set ends after the next poll and the mark's second.
        ASSERT_TRUE(engine().RunUntil([] { return !Shown("CountButtons"); }, 3));
        // The next pass measures its 1 s lead and its moves from here, so this must be read as
        // soon as the buttons are gone.
        setStart = GameNow();
        EXPECT_EQ(m->questBallCnt, -1);
        for (auto& c : m->chests) EXPECT_EQ(c->remainColorNums, (std::array<int, 3>{-1, -1, -1}));
    }
    // The unanswered set uses up one of the 50 as well, so three sets leave 47.
    EXPECT_EQ(m->leftSetCnt, 47);
}

TEST_F(MemoBoxTest, AColourStaysWithinZeroToFiveAndAFullChestThrowsItOut) {
    // The scene is opened but not started, so the loop below is what changes the chest's counts.
    auto* m = Open<MemoBoxSceneManager>(MemoBoxSceneAsset::kBuildIndex);
    ChestController* chest = m->chests2[0].get();
    RunFrames(1);
    for (int round = 0; round < 400; ++round) {
        const auto before = chest->remainColorNums;
        // One call makes one move with one of the three colours. Over 400 rounds the counts can
        // run into both limits many times.
        chest->SetRound(3);
        int changed = 0;
        for (int c = 0; c < 3; ++c) {
            const int n = chest->remainColorNums[static_cast<std::size_t>(c)];
            // A colour not used yet may stay at -1, but once it has been used it never falls below
            // 0 again until a refresh.
            ASSERT_GE(n, before[static_cast<std::size_t>(c)] == -1 ? -1 : 0);
            ASSERT_LE(n, 5);
            if (n != before[static_cast<std::size_t>(c)]) {
                ++changed;
                if (before[static_cast<std::size_t>(c)] == 5) {
                    EXPECT_EQ(n, 4);
                }
                // Both -1 and 0 mean that no ball of the colour is inside, so the next change can
                // only be a ball coming in, and it leads to 1 from either. From -1 it must not
                // stop at 0.
                if (before[static_cast<std::size_t>(c)] <= 0) {
                    EXPECT_EQ(n, 1);
                }
            }
        }
        ASSERT_EQ(changed, 1);
    }
    // A colour that came in and went out again is asked as 0.
    chest->Refresh();
    // Colour 1 goes from -1 to 1 and then to 0. As it is the one used colour, the question below
    // has no other choice.
    chest->PutIn(1);
    chest->PutOut(1);
    EXPECT_EQ(chest->GetBallCnt(), 0);
    EXPECT_TRUE(chest->memoBox->gameObject()->activeSelf());
    EXPECT_TRUE(chest->memoBox->ballImages[1]->activeSelf());
    EXPECT_FALSE(chest->memoBox->ballImages[0]->activeSelf());
    chest->Refresh();
    // After the refresh no colour is used, so there is nothing to ask: the count is -1 and the
    // bubble stays hidden.
    EXPECT_EQ(chest->GetBallCnt(), -1);
    EXPECT_FALSE(chest->memoBox->gameObject()->activeSelf());
}

TEST_F(MemoBoxTest, LevelTenShufflesTheChestsAndPutsThemBackHomeBeforeTheNextSet) {
    auto* m = Start(9);
    EXPECT_EQ(m->gameLevel, 10);
    EXPECT_TRUE(Shown("Chests2"));
    EXPECT_TRUE(Shown("Balls3"));
    ASSERT_EQ(m->chests.size(), 4u);
    std::array<platform::Vector3, 4> home{};
    // The homes are read before any shuffle, and the manager's own record must agree with them,
    // since they are the reference for both checks below.
    for (std::size_t i = 0; i < 4; ++i) home[i] = m->chests[i]->transform().position();
    EXPECT_EQ(m->chestPoses, home);

    const double setStart = GameNow() + 2.0;
    // At the longest a set takes 2 s of popup, 1 s of lead, 66 s of moves and 3 s of shuffling, 72
    // s in all, well inside the limit.
    ASSERT_TRUE(UntilWindow(m, 120));
    // 1 s, 20 to 22 moves of 3 s, then 1 to 3 shuffle steps of 1 s.
    const double t = GameNow() - setStart - 1.0;
    EXPECT_GE(t, 60 + 1 - 1e-6);
    EXPECT_LE(t, 66 + 3 + 1e-6);
    int colours = 0;
    for (int c = 0; c < 3; ++c) {
        bool used = false;
        // A colour counts as used if at least one chest has something other than -1 for it, even
        // if its balls have all gone out again.
        for (auto& chest : m->chests) used = used || chest->remainColorNums[static_cast<std::size_t>(c)] != -1;
        colours += used ? 1 : 0;
    }
    EXPECT_GE(colours, 2);  // three colours in play
    for (std::size_t i = 0; i < 4; ++i) {
        bool atHome = false;
        for (std::size_t k = 0; k < 4; ++k)
            if (glm::length(m->chests[i]->transform().position() - home[k]) < 1e-3f) atHome = k == i;
        EXPECT_FALSE(atHome) << i;  // every step moves every chest to another home
    }
    ASSERT_NE(AskedChest(m), nullptr);

    ASSERT_TRUE(UntilClosed(m));
    ASSERT_TRUE(engine().RunUntil([] { return !Shown("CountButtons"); }, 3));
    // The comparison is exact, without the tolerance used after the shuffle: the chests must be
    // back on the very positions they started from.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(m->chests[i]->transform().position(), home[i]);
}

TEST_F(MemoBoxTest, ABallFliesIntoTheChestChangesContainerOnceAtTheRimAndIsRemovedAtItsTarget) {
    auto* m = Open<MemoBoxSceneManager>(MemoBoxSceneAsset::kBuildIndex);
    ChestController* chest = m->chests0[1].get();
    m->chestsContainers[0]->SetActive(true);  // as a training of levels 1 to 3 shows it
    RunFrames(1);
    chest->leftOrRight = -1;
    GameObject* balls = Obj("BallsContainer");
    chest->PutIn(2);
    ASSERT_EQ(balls->childCount(), 1);
    // The reference turns null when the ball is destroyed, and the loop and the check after it use
    // that to notice the removal.
    platform::Ref<GameObject> ball = balls->GetChild(0);
    ball->GetComponent<ProjectileController>()->speed = 100;  // slow enough to see the rim crossed
    const float rim = chest->outChestPosition->transform().position().y;
    int containerChanges = 0;
    GameObject* parent = balls;
    float peak = -1e9f;
    for (int frame = 0; frame < 300 && ball; ++frame) {
        RunFrames(1);
        // The frame just run may have removed the ball, so it is tested again before its position
        // is read.
        if (!ball) break;
        peak = std::max(peak, ball->transform().position().y);
        // The new parent is remembered, so a second change of container would be counted too and
        // fail the check for exactly one.
        if (ball->parent() != parent) {
            ++containerChanges;
            parent = ball->parent();
            EXPECT_EQ(parent, chest->inBallsContainer.get());
            EXPECT_LT(ball->transform().position().y, rim);
        }
    }
    EXPECT_FALSE(ball);  // removed at the target
    EXPECT_EQ(containerChanges, 1);
    // From 200 down to 0 on an arc 240 high at the middle: the top, 350.4, comes a little
    // before the middle.
    EXPECT_GT(peak, 340.0f);
    // On a parabola the height at fraction t of the way is 200 - 200t + 960t(1 - t). It is 340 at
    // t = 0.5 and peaks at t = 0.396 with 350.4, so the two bounds enclose the true top and
    // exclude the middle.
    EXPECT_LT(peak, 350.5f);
    EXPECT_EQ(chest->remainColorNums[2], 1);
}

TEST_F(MemoBoxTest, TheTestButtonNeverTakesACountBelowZero) {
    auto* m = Start();
    // Half a second in, the ready popup is still up and no ball has moved, so the counts are at
    // -1.
    RunFor(0.5);
    m->TestButtonClicked();
    EXPECT_EQ(m->chests[0]->remainColorNums, (std::array<int, 3>{-1, -1, -1}));
}

TEST_F(MemoBoxTest, AClockHoldingPopupOpenedOverTheReadyPopupStaysOpen) {
    auto* m = Start();
    RunFor(0.5);
    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_TRUE(Shown("PausePopupTraining"));
    EXPECT_FALSE(Shown("ReadyPopup"));
    // With the clock at 0.001, 1600 s give 1.6 s of game time. Together with the 0.5 s before the
    // pause that is 2.1 s, just past the popup's end, which must not close the pause popup.
    RunFor(1600);  // 1.6 s of game time: the ready popup's 2 s are over
    EXPECT_TRUE(Shown("PausePopupTraining"));
    EXPECT_DOUBLE_EQ(Scale(), 0.001);
    ASSERT_TRUE(PressIn("PausePopupTraining", "ContinueButton"));
    ASSERT_TRUE(UntilWindow(m, 60));
}

}  // namespace
