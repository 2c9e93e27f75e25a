// The ghost scene on the virtual clock: the start shows the ghosts, each scoring tick catches
// the next ghost of the cycle with the level's effect and shows the points, the catch's
// timing, the wandering, and ticks that do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "games/eeg/ghost/GhostMgr.h"
#include "games/eeg/ghost/GhostMove.h"
#include "games/eeg/GameSceneFixture.h"
#include "platform/media/Light.h"
#include "scenes/GhostSceneAsset.h"

using platform::GameObject;

namespace {

// Opens the ghost scene, starts a training and checks what GhostMgr and the GhostMove components
// did by a given moment. OpenAndStart notes the start time, and RunTo and Tick count from it, so a
// test names moments in seconds after the start and has to ask for them in rising order. The score
// goes in through band->curScore ahead of a tick, and the outcome is read back from the manager's
// fields and from scene objects found by name.
class GhostTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Register(GhostSceneAsset::kBuildIndex, GhostSceneAsset::kName, &GhostSceneAsset::Build);
    }
    GhostMgr* Open() { return OpenScene<GhostMgr>(GhostSceneAsset::kBuildIndex); }
    GhostMgr* OpenAndStart() {
        GhostMgr* m = Open();
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so do
        // not compile in a function that returns one.
        EXPECT_TRUE(PressStart());
        start = Now();
        return m;
    }
    // The wait is worked out from start instead of being added up, so earlier waits leave no
    // drift: RunTo(2.01) called at 1.99 s runs 0.02 s. It needs start to be set and a dt that has
    // not passed yet.
    void RunTo(double dt) { RunFor(start + dt - Now()); }
    // Runs to just after tick k with the band at `score` for that tick.
    void Tick(int k, double score) {
        // The score has to be in place before the clock reaches second k, when the tick reads it;
        // the extra 0.01 s ends the run just behind that tick.
        band->curScore = score;
        RunTo(k + 0.01);
    }
    static GameObject* Ghost(int i) { return BasicObject::getChildObject(Obj("Ghosts"), "Ghost" + std::to_string(i)); }
    static GhostMove* Move(int i) { return Ghost(i)->GetComponent<GhostMove>(); }

    double start = 0;
};

TEST_F(GhostTest, TheGhostsWaitHiddenAndShowAtTheStart) {
    GhostMgr* m = Open();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->trainName, "VEK-Ghost");
    ASSERT_EQ(m->_GhostList.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m->_GhostList[static_cast<std::size_t>(i)].get(), Ghost(i));
        EXPECT_FALSE(Ghost(i)->activeSelf());
        for (int e = 0; e < GhostMove::kEffectCount; ++e) EXPECT_FALSE(Move(i)->Effect(e)->activeSelf()) << i << e;
    }

    ASSERT_TRUE(PressStart());
    for (int i = 0; i < 6; ++i) {
        // activeInHierarchy also needs every parent to be active, so this is stricter than the
        // activeSelf check before the start.
        EXPECT_TRUE(Ghost(i)->activeInHierarchy());
        EXPECT_TRUE(Move(i)->BodyPart(0)->activeSelf());
    }
    EXPECT_FLOAT_EQ(m->_pointLight->intensity, 1.0f);
    EXPECT_EQ(TextOf("ScoreText"), "0");
    EXPECT_TRUE(BasicObject::bTraining);
}

TEST_F(GhostTest, ScoringTicksCatchTheGhostsInTurnWithTheLevelsEffect) {
    GhostMgr* m = OpenAndStart();
    struct Step {
        double score;
        int ghost, effect, total;
    };
    // The level is the whole part of the score, the effect is level - 1 and the points are 5 per
    // level: 1.0 gives 5, 3.4 counts as level 3 and makes 5 + 15 = 20, and 5.0 makes 20 + 25 = 45.
    // A score of 6.0 still catches its ghost, but with effect 0 and no points, so the total stays
    // 45.
    const Step steps[] = {{1.0, 0, 0, 5}, {3.4, 1, 2, 20}, {5.0, 2, 4, 45}, {6.0, 3, 0, 45}};
    int k = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.score);
        Tick(++k, s.score);
        GhostMove* move = Move(s.ghost);
        EXPECT_TRUE(move->Catching());
        EXPECT_EQ(move->_num, s.effect);
        EXPECT_FALSE(move->_isMove);
        EXPECT_FALSE(move->BodyPart(0)->activeSelf());
        EXPECT_FALSE(move->BodyPart(1)->activeSelf());
        EXPECT_TRUE(move->Effect(s.effect)->activeSelf());
        EXPECT_EQ(m->_currentScore, s.total);
        EXPECT_EQ(TextOf("ScoreText"), std::to_string(s.total));
    }
    // The points live in _currentScore only; the shared gameScore is not touched by a catch.
    EXPECT_EQ(BasicSceneManager::gameScore, 0);

    // Two more catch ghosts 4 and 5; the seventh catching tick catches ghost 0 again.
    Tick(5, 1.0);
    Tick(6, 1.0);
    EXPECT_TRUE(Move(5)->Catching());
    // The index has already wrapped to 0 after the sixth ghost, before the next catch happens.
    EXPECT_EQ(m->_currentObjIdx, 0);
    EXPECT_FALSE(Move(0)->Catching());
    // Ghost 0 was caught at second 1 and a catch lasts 3 s, so it is free again by now. Score 2.0
    // picks effect 1, which tells this catch from its first one with effect 0.
    Tick(7, 2.0);
    EXPECT_TRUE(Move(0)->Catching());
    EXPECT_EQ(Move(0)->_num, 1);
}

TEST_F(GhostTest, ACatchShowsTheEffectForASecondAndTheGhostTwoSecondsLater) {
    OpenAndStart();
    Tick(1, 2.0);
    // With the score at 0 the following ticks catch nothing, so the first catch runs out
    // undisturbed.
    band->curScore = 0;
    GhostMove* move = Move(0);
    // The catch began at second 1. The effect goes off at 2 and the body returns at 4, and each
    // change is checked 0.01 s before and after.
    RunTo(1.99);
    EXPECT_TRUE(move->Effect(1)->activeSelf());
    RunTo(2.01);
    EXPECT_FALSE(move->Effect(1)->activeSelf());
    EXPECT_FALSE(move->BodyPart(0)->activeSelf());
    const platform::Vector3 p = Ghost(0)->transform().position();
    EXPECT_FLOAT_EQ(p.y, 10.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    EXPECT_GE(p.x, -15.0f);
    EXPECT_LE(p.x, 15.0f);
    // Casting to int and back leaves only whole numbers unchanged, so this checks that x is a
    // whole number within the range.
    EXPECT_EQ(p.x, static_cast<float>(static_cast<int>(p.x)));
    RunTo(3.99);
    EXPECT_FALSE(move->BodyPart(0)->activeSelf());
    EXPECT_EQ(Ghost(0)->transform().position(), p);  // it does not move while caught
    RunTo(4.01);
    EXPECT_TRUE(move->BodyPart(0)->activeSelf());
    EXPECT_TRUE(move->BodyPart(1)->activeSelf());
    EXPECT_TRUE(move->_isMove);
    EXPECT_FALSE(move->Catching());
}

TEST_F(GhostTest, GhostsDriftTowardTheirTargetsAtTheirSpeed) {
    OpenAndStart();
    // One frame lets the ghosts run before their targets are read.
    RunFrames(1);
    for (int i = 0; i < 6; ++i) {
        GhostMove* move = Move(i);
        const platform::Vector3 target = move->_NextPos;
        EXPECT_GE(target.x, -12.0f);
        EXPECT_LE(target.x, 11.0f);
        EXPECT_GE(target.y, -6.0f);
        EXPECT_LE(target.y, 7.0f);
        EXPECT_GE(target.z, 10.0f);
        EXPECT_LE(target.z, 24.0f);
    }
    GhostMove* move = Move(0);
    const platform::Vector3 before = Ghost(0)->transform().position();
    const platform::Vector3 target = move->_NextPos;
    const float distance = glm::length(target - before);
    RunFor(0.5);
    const platform::Vector3 after = Ghost(0)->transform().position();
    // A ghost that arrives within the half second gets a new target, and the distances below would
    // then mean nothing.
    if (move->_NextPos == target) {
        // 2.5 units in 0.5 s is a speed of 5 per second. From a distance of 8 it covers 2.5 and
        // has 5.5 left; from a distance of 1 it covers 1 and has 0 left, hence min and max.
        EXPECT_NEAR(glm::length(after - before), std::min(distance, 2.5f), 0.1f);
        EXPECT_NEAR(glm::length(target - after), std::max(0.0f, distance - 2.5f), 0.1f);
    }
    RunFor(30);  // wandering goes on: the targets change
    EXPECT_NE(move->_NextPos, target);
}

TEST_F(GhostTest, TicksBelowLevelOneCatchNothing) {
    struct Case {
        bool bandLess;
        double score;
    };
    // The first case has a top score but no band, so the score must be ignored; 0.99 lies just
    // under the first level that catches.
    for (const Case& c : {Case{true, 5.0}, Case{false, 0.99}, Case{false, 0.0}}) {
        SCOPED_TRACE(c.score);
        // Set in each case, so that the band-less flag of the first one does not carry over to the
        // next.
        BasicObject::bTesting = c.bandLess;
        band->curScore = c.score;
        GhostMgr* m = OpenAndStart();
        // Three ticks pass by 3.5 s, so a catch on a later tick would show up as well.
        RunTo(3.5);
        EXPECT_EQ(m->_currentScore, 0);
        EXPECT_EQ(m->_currentObjIdx, 0);
        EXPECT_EQ(TextOf("ScoreText"), "0");
        for (int i = 0; i < 6; ++i) EXPECT_FALSE(Move(i)->Catching());
    }
}

}  // namespace
