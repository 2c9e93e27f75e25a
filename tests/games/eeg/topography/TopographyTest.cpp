// The topography scene on the virtual clock: the shuffled stages, a group growing piece by
// piece with the score shown when it is done, ticks during a growth, the stage change after the
// fifth group, the repeat after nine stages, and the stop that hides the terrain.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "games/eeg/topography/TopographyMgr.h"
#include "games/eeg/GameSceneFixture.h"
#include "platform/media/Animator.h"
#include "scenes/TopographySceneAsset.h"

using platform::GameObject;

namespace {

// Drives the terrain by virtual time measured from the press on start. OpenAndStart stores that
// moment and RunTo aims at offsets from it, so frame rounding does not add up over several steps.
// The counting helpers read the active flags of a stage, its groups and their pieces.
class TopographyTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Register(TopographySceneAsset::kBuildIndex, TopographySceneAsset::kName, &TopographySceneAsset::Build);
    }
    TopographyMgr* OpenAndStart(double score) {
        band->curScore = score;
        TopographyMgr* m = OpenScene<TopographyMgr>(TopographySceneAsset::kBuildIndex);
        // EXPECT is used because ASSERT cannot leave a function that returns a value; a null
        // manager would still reach the caller.
        EXPECT_NE(m, nullptr);
        EXPECT_TRUE(PressStart());
        start = Now();
        return m;
    }
    void RunTo(double dt) { RunFor(start + dt - Now()); }
    bool RunUntil(const std::function<bool()>& p, double maxSeconds = 200) { return engine().RunUntil(p, maxSeconds); }

    // Objects of the terrain in view.
    static int ShownStages(const TopographyMgr* m) {
        int n = 0;
        for (auto& s : m->_ObjList) n += s->activeSelf();
        return n;
    }
    // A piece counts when both it and its group are active. The stage's own flag is not looked at,
    // so a hidden stage can still report pieces.
    static int ShownPieces(GameObject* stage) {
        int n = 0;
        for (int g = 0; g < stage->childCount(); ++g)
            for (int p = 0; p < stage->GetChild(g)->childCount(); ++p)
                n += stage->GetChild(g)->activeSelf() && stage->GetChild(g)->GetChild(p)->activeSelf();
        return n;
    }

    double start = 0;
};

TEST_F(TopographyTest, TheStartShowsTheFirstStageOfAShuffledOrderBare) {
    TopographyMgr* m = OpenScene<TopographyMgr>(TopographySceneAsset::kBuildIndex);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->trainName, "VEK-Topography");
    ASSERT_EQ(m->_ObjList.size(), 9u);
    EXPECT_EQ(ShownStages(m), 0);

    ASSERT_TRUE(PressStart());
    EXPECT_EQ(ShownStages(m), 1);
    ASSERT_NE(m->CurrentStage(), nullptr);
    EXPECT_TRUE(m->CurrentStage()->activeSelf());
    EXPECT_EQ(ShownPieces(m->CurrentStage()), 0);
    for (int g = 0; g < 5; ++g) EXPECT_FALSE(m->CurrentStage()->GetChild(g)->activeSelf());
    // A set drops duplicates, so nine entries mean that the shuffle neither repeated nor lost a
    // stage.
    std::set<GameObject*> stages;
    for (auto& s : m->_ObjList) stages.insert(s.get());
    EXPECT_EQ(stages.size(), 9u);
    EXPECT_EQ(TextOf("ScoreText"), "0");
    EXPECT_FALSE(m->_isChange);
}

TEST_F(TopographyTest, AGroupGrowsPieceByPieceAndThenShowsTheScore) {
    TopographyMgr* m = OpenAndStart(2.0);
    GameObject* stage = m->CurrentStage();
    GameObject* group = stage->GetChild(0);
    GameObject* piece0 = group->GetChild(0);
    GameObject* piece1 = group->GetChild(1);
    // Read before the first tick, because the growth changes the piece's scale from then on.
    const platform::Vector3 full0 = piece0->transform().localScale;
    RunTo(1.01);  // tick 1 at 1.0 s
    EXPECT_TRUE(m->_isChange);
    EXPECT_TRUE(group->activeSelf());
    EXPECT_TRUE(piece0->activeSelf());
    EXPECT_FALSE(piece1->activeSelf());
    // A tick adds five times the band's score, here 2.0 * 5 = 10. The sum is updated at once,
    // while the label waits until the group has finished.
    EXPECT_EQ(m->_currentScore, 10);
    EXPECT_EQ(TextOf("ScoreText"), "0");
    // The points were taken at the tick, so dropping the score now must not change the 10 the
    // label shows later.
    band->curScore = 0;
    RunTo(1.13);
    // At 1.13 s the piece is 0.13 s into its quarter second, about half grown; the wide bounds
    // leave room for a frame's delay.
    const float grown = piece0->transform().localScale.y / full0.y;
    EXPECT_GT(grown, 0.3f);
    EXPECT_LT(grown, 0.7f);
    RunTo(1.3);
    // The first piece ends at 1.25 s, and the second one starts then.
    EXPECT_EQ(piece0->transform().localScale, full0);
    EXPECT_TRUE(piece1->activeSelf());
    RunTo(1.95);  // three pieces, a quarter second each
    EXPECT_FALSE(m->_isChange);
    EXPECT_EQ(ShownPieces(stage), 3);
    EXPECT_EQ(TextOf("ScoreText"), "10");
    EXPECT_EQ(m->_currentLv, 1);
    EXPECT_EQ(BasicSceneManager::gameScore, 0);
}

TEST_F(TopographyTest, ATickWhileAGroupGrowsAddsItsPointsAndGrowsNothing) {
    TopographyMgr* m = OpenAndStart(1.0);
    // Group 4 has seven pieces: it grows across the next tick.
    ASSERT_TRUE(RunUntil([&] { return m->_currentLv == 4 && m->_isChange; }));
    const int before = m->_currentScore;
    const std::string label = TextOf("ScoreText");
    band->curScore = 5.0;
    // One second from just after a tick holds exactly one more tick, which adds 5.0 * 5 = 25
    // points. The group needs 7 * 0.25 = 1.75 s, so it is still growing.
    RunFor(1.0);
    EXPECT_EQ(m->_currentScore, before + 25);
    EXPECT_EQ(TextOf("ScoreText"), label);
    EXPECT_EQ(m->_currentLv, 4);
    // With the score at 0, no further tick can move the sum away from the value the label is
    // expected to show.
    band->curScore = 0;
    ASSERT_TRUE(RunUntil([&] { return m->_currentLv == 5; }));
    EXPECT_EQ(TextOf("ScoreText"), std::to_string(before + 25));
}

TEST_F(TopographyTest, AFinishedStageHidesAfterFiveSecondsAndTheNextOneShows) {
    TopographyMgr* m = OpenAndStart(1.0);
    GameObject* first = m->CurrentStage();
    ASSERT_TRUE(RunUntil([&] { return m->_currentLv == 5; }));
    // The flag stays set after the fifth group, which keeps ticks from growing anything while the
    // finished stage waits to be replaced.
    EXPECT_TRUE(m->_isChange);
    const double done = Now();
    const int pieces = ShownPieces(first);
    EXPECT_EQ(pieces, 3 + 4 + 5 + 6 + 7);
    auto* anim = first->GetComponent<platform::Animator>();
    RunFor(4.9);
    EXPECT_FALSE(anim->IsTriggerSet("Hide"));
    EXPECT_EQ(m->CurrentStage(), first);
    // Both later checks are timed from the moment the stage was done: the hide trigger is set at 5
    // s, and about half a second later the stage is switched off and the next one shown. In
    // between the stage stays active.
    RunFor(done + 5.1 - Now());
    EXPECT_TRUE(anim->IsTriggerSet("Hide"));
    EXPECT_TRUE(first->activeSelf());
    RunFor(done + 5.6 - Now());
    EXPECT_FALSE(anim->IsTriggerSet("Hide"));
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(m->_currentStageNum, 1);
    EXPECT_EQ(m->_currentLv, 0);
    EXPECT_EQ(m->CurrentStage(), m->_ObjList[1].get());
    EXPECT_TRUE(m->CurrentStage()->activeSelf());
    EXPECT_EQ(ShownStages(m), 1);
    // Every tick of those 5.5 s scored; none grew a group of the finished stage.
    EXPECT_EQ(m->_currentScore, 5 * BasicSceneManager::iActualTrainSec);
}

TEST_F(TopographyTest, AfterNineStagesTheShuffledOrderRepeatsFromABareFirstStage) {
    TopographyMgr* m = OpenAndStart(1.0);
    std::vector<GameObject*> order;
    for (auto& s : m->_ObjList) order.push_back(s.get());
    int changes = 0;
    int last = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Counts changes of the stage number, the wrap from 8 to 0 included, so nine of them
            // are one full round.
            if (m->_currentStageNum != last) {
                ++changes;
                last = m->_currentStageNum;
            }
            return changes == 9;
        },
        400));
    EXPECT_EQ(m->_currentStageNum, 0);
    EXPECT_EQ(m->CurrentStage(), order[0]);
    EXPECT_TRUE(order[0]->activeSelf());
    // This stage was fully grown in the first round, so zero pieces means that its groups were
    // cleared before it was shown again.
    EXPECT_EQ(ShownPieces(order[0]), 0);
    EXPECT_EQ(ShownStages(m), 1);
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(m->_ObjList[i].get(), order[i]);
}

TEST_F(TopographyTest, TheStopHidesTheTerrainAndEndsTheLoopAtOnce) {
    TopographyMgr* m = OpenAndStart(3.0);
    RunTo(1.1);
    // Makes sure that the stop falls in the middle of a growth, the case in which a running group
    // could still switch pieces on.
    ASSERT_TRUE(m->_isChange);
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(PressIn("PausePopupTraining", "StopButton"));
    EXPECT_EQ(ShownStages(m), 0);
    // ShownPieces ignores the stage's own flag, so zero means that the groups or pieces were
    // switched off too, not just the stages.
    for (auto& s : m->_ObjList) EXPECT_EQ(ShownPieces(s.get()), 0);
    const int score = m->_currentScore;
    RunFor(3);
    EXPECT_EQ(ShownStages(m), 0);
    EXPECT_EQ(ShownPieces(m->CurrentStage()), 0);
    EXPECT_EQ(m->_currentScore, score);
    EXPECT_FALSE(m->IsCoroutineRunning("TrainRoutine"));
    EXPECT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(info->gameScoreStr, "0");
}

TEST_F(TopographyTest, TheCountdownsLastTickScoresButGrowsNoTerrainAfterTheStop) {
    TopographyMgr* m = OpenAndStart(0.0);
    RunTo(299.5);
    // Checked before the level is overwritten, so that no growth in progress works with the
    // changed value.
    ASSERT_FALSE(m->_isChange);
    m->_currentLv = 4;  // the stage's last group is next
    const int before = m->_currentScore;
    band->curScore = 1.0;
    RunTo(300.05);  // tick 300: the clock reaches 0, the end step runs, the tick goes on
    EXPECT_EQ(m->_currentScore, before + 5);
    EXPECT_FALSE(m->_isChange);
    // A last group of seven pieces takes 1.75 s and the stage change about 5.5 s more, 7.25 s in
    // all, so 10 s would reveal either.
    RunFor(10);  // long enough for a group and the stage change it would bring
    EXPECT_EQ(ShownStages(m), 0);
    EXPECT_EQ(m->_currentStageNum, 0);
    EXPECT_EQ(server->sent.size(), 1u);
}

}  // namespace
