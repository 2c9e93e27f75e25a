// The spoon scene on the virtual clock: the spot of each tick's score, the spoon's movement
// and stops on its bending clip, the number keys, the fold buttons' start (prepared once, one
// loop), band-less ticks and the stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "games/eeg/spoon/SpoonActionController.h"
#include "games/eeg/spoon/SpoonBendAnimation.h"
#include "games/eeg/spoon/SpoonSceneManager.h"
#include "games/eeg/GameSceneFixture.h"
#include "platform/media/Animator.h"
#include "platform/ui/KeyboardInput.h"
#include "scenes/SpoonSceneAsset.h"

using platform::GameObject;

namespace {

// Moves the spoon by ticks, number keys and direct SetNextSpot calls, and checks where it stops.
// Open has to come first in a test that touches the spoon, because it fills spoon, bend and anim
// from the open scene. The spoon's movement shows in the animator's Direction: positive bends it
// toward spot 4, negative straightens it toward spot 0, and 0 is rest. Its size is 0.3 for each
// spot between curSpot, the last one it rested at, and the target.
class SpoonTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Register(SpoonSceneAsset::kBuildIndex, SpoonSceneAsset::kName, &SpoonSceneAsset::Build);
    }
    SpoonSceneManager* Open() {
        SpoonSceneManager* m = OpenScene<SpoonSceneManager>(SpoonSceneAsset::kBuildIndex);
        EXPECT_NE(m, nullptr);
        RunFrames(1);  // the spoon's own first frame
        spoon = m->spoonActionController.get();
        EXPECT_NE(spoon, nullptr);
        bend = spoon->GetComponent<SpoonBendAnimation>();
        anim = m->spoonAnim.get();
        return m;
    }
    float Direction() const { return anim->GetFloat("Direction"); }
    bool RunUntil(const std::function<bool()>& p, double maxSeconds = 30) { return engine().RunUntil(p, maxSeconds); }
    // Direction is set to exactly 0 at a stop, so comparing for equality works. It holds at once
    // for a spoon that has not moved yet, so the movement has to begin before this call.
    bool RunUntilStopped() {
        return RunUntil([&] { return Direction() == 0; });
    }

    SpoonActionController* spoon = nullptr;
    SpoonBendAnimation* bend = nullptr;
    platform::Animator* anim = nullptr;
};

TEST_F(SpoonTest, SetUpShowsTheTwelfthSpoonStraightAndAtRest) {
    SpoonSceneManager* m = Open();
    EXPECT_EQ(m->trainName, "VEK-Spoon");
    ASSERT_EQ(m->spoonAnims.size(), 12u);
    // Of the twelve spoons just the last, index 11, is active, and it is the one the manager
    // animates.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(m->spoonAnims[static_cast<std::size_t>(i)]->gameObject()->activeSelf(), i == 11) << i;
    EXPECT_EQ(anim, m->spoonAnims[11].get());
    EXPECT_EQ(anim->History().front(), "Fold0");
    EXPECT_EQ(Direction(), 0.0f);
    EXPECT_EQ(spoon->curSpot, 0);
    EXPECT_FALSE(BasicObject::bTraining);
}

TEST_F(SpoonTest, TheScoreChoosesTheSpot) {
    // A whole score belongs to the lower spot: 2.0 is still spot 1 while 2.5 is spot 2, and 4.0 is
    // spot 3 while 4.5 is spot 4. Zero and below stay at spot 0.
    const std::pair<double, int> cases[] = {{-1, 0}, {0, 0}, {0.5, 1}, {2.0, 1}, {2.5, 2},
                                            {3.0, 2}, {4.0, 3}, {4.5, 4}, {5, 4}};
    for (auto [score, spot] : cases) EXPECT_EQ(SpoonSceneManager::SpotOf(score), spot) << score;
}

TEST_F(SpoonTest, TicksBendTheSpoonToTheirSpotWhereItStops) {
    band->curScore = 3.5;
    Open();
    ASSERT_TRUE(PressStart());
    RunFor(1.01);
    // From spot 0 to spot 3 gives 3 * 0.3 = 0.9.
    EXPECT_FLOAT_EQ(Direction(), 0.9f);
    EXPECT_EQ(spoon->nextSpot, 3);
    ASSERT_TRUE(RunUntilStopped());
    EXPECT_EQ(spoon->curSpot, 3);
    EXPECT_FLOAT_EQ(bend->position, 3.0f);
    RunFor(2);  // more ticks of the same spot change nothing
    EXPECT_EQ(Direction(), 0.0f);
    EXPECT_FLOAT_EQ(bend->position, 3.0f);

    band->curScore = 4.5;  // to spot 4, then back to 0 from there
    ASSERT_TRUE(RunUntil([&] { return spoon->curSpot == 4; }));
    band->curScore = 0;
    ASSERT_TRUE(RunUntil([&] { return Direction() != 0; }));
    // Back from spot 4 to spot 0 gives (0 - 4) * 0.3 = -1.2.
    EXPECT_FLOAT_EQ(Direction(), -1.2f);
    ASSERT_TRUE(RunUntilStopped());
    EXPECT_EQ(spoon->curSpot, 0);
    EXPECT_FLOAT_EQ(bend->position, 0.0f);
}

TEST_F(SpoonTest, ASpotOnTheWayOrTheSpotAtRestLeavesTheMovementAsItIs) {
    Open();
    // Brings the spoon to rest at spot 1 first, so that the later speeds are counted from 1 and
    // not from 0.
    spoon->SetNextSpot(1);
    ASSERT_TRUE(RunUntilStopped());
    ASSERT_EQ(spoon->curSpot, 1);
    spoon->SetNextSpot(3);
    EXPECT_FLOAT_EQ(Direction(), 0.6f);
    RunFor(0.5);
    spoon->SetNextSpot(1);  // the spot it rests at: it goes on to 3
    EXPECT_FLOAT_EQ(Direction(), 0.6f);
    EXPECT_EQ(spoon->nextSpot, 3);
    RunFor(0.5);
    // The next call only means a stop on the way if the spoon has not reached spot 2 yet.
    ASSERT_LT(bend->position, 2.0f);
    spoon->SetNextSpot(2);  // still short of spot 2: slower, and it stops there
    // Counted from the resting spot 1 and not from the current position: (2 - 1) * 0.3.
    EXPECT_FLOAT_EQ(Direction(), 0.3f);
    ASSERT_TRUE(RunUntilStopped());
    EXPECT_EQ(spoon->curSpot, 2);
    EXPECT_FLOAT_EQ(bend->position, 2.0f);
}

TEST_F(SpoonTest, ASpoonSentBackToASpotItHasPassedStopsAtTheEndOfItsRange) {
    Open();
    spoon->SetNextSpot(1);
    ASSERT_TRUE(RunUntilStopped());
    spoon->SetNextSpot(3);
    // Past spot 2, but still moving, so curSpot is still 1.
    ASSERT_TRUE(RunUntil([&] { return bend->position > 2.2f; }));
    spoon->SetNextSpot(2);  // from the spot at rest (1) that is forward, away from 2
    EXPECT_FLOAT_EQ(Direction(), 0.3f);
    // Moving forward it never meets spot 2 again, so it runs on to position 4, the end of the
    // clip, and rests there.
    ASSERT_TRUE(RunUntilStopped());
    EXPECT_EQ(spoon->curSpot, 4);
    EXPECT_FLOAT_EQ(bend->position, 4.0f);
    spoon->SetNextSpot(2);
    // Now curSpot is 4, so the same request gives (2 - 4) * 0.3 = -0.6 and the spoon really goes
    // back.
    EXPECT_FLOAT_EQ(Direction(), -0.6f);
    ASSERT_TRUE(RunUntilStopped());
    EXPECT_EQ(spoon->curSpot, 2);
}

TEST_F(SpoonTest, NumberKeysSendTheSpoonToTheirSpots) {
    Open();
    // Key n stands for spot n - 1, so 5 sends the spoon to spot 4. The keys work without a
    // training, and a reported key is picked up in the next frame.
    platform::KeyboardInput::ReportKeyDown(platform::Key::Alpha5);
    RunFrames(1);
    EXPECT_EQ(spoon->nextSpot, 4);
    EXPECT_FLOAT_EQ(Direction(), 1.2f);
    platform::KeyboardInput::ReportKeyDown(platform::Key::Alpha3);
    RunFrames(1);
    EXPECT_EQ(spoon->nextSpot, 2);
    // The spoon is already on its way, but curSpot is still 0, so the speed becomes (2 - 0) * 0.3.
    EXPECT_FLOAT_EQ(Direction(), 0.6f);
    platform::KeyboardInput::ReportKeyDown(platform::Key::Alpha6);  // no spot
    RunFrames(1);
    EXPECT_EQ(spoon->nextSpot, 2);
    EXPECT_FLOAT_EQ(Direction(), 0.6f);
}

TEST_F(SpoonTest, BandLessTicksSendTheSpoonStraight) {
    BasicObject::bTesting = true;
    band->curScore = 5;
    Open();
    // Bent to spot 2 by key first, since a spoon already at spot 0 would not move and the tick
    // would show nothing.
    platform::KeyboardInput::ReportKeyDown(platform::Key::Alpha3);
    ASSERT_TRUE(RunUntil([&] { return spoon->curSpot == 2; }));
    ASSERT_TRUE(PressStart());
    RunFor(1.01);
    // The tick asks for spot 0 in spite of the score of 5: (0 - 2) * 0.3 = -0.6.
    EXPECT_FLOAT_EQ(Direction(), -0.6f);
    ASSERT_TRUE(RunUntilStopped());
    EXPECT_EQ(spoon->curSpot, 0);
}

TEST_F(SpoonTest, AFoldButtonStartsOneTrainingWithItsTwist) {
    BasicObject::bEegFileUpload = true;
    band->curScore = 1.5;
    SpoonSceneManager* m = Open();
    // The fold button stands in for the start button: this one press prepares the training, starts
    // its loop and plays the twist.
    ASSERT_TRUE(Press("FoldButton2"));
    EXPECT_TRUE(BasicObject::bTraining);
    EXPECT_TRUE(m->IsCoroutineRunning("TrainRoutine"));
    EXPECT_EQ(band->startTrainCalls, 1);
    EXPECT_EQ(info->trainName, "VEK-Spoon");
    EXPECT_EQ(m->iTrainSec, 300);
    EXPECT_EQ(anim->History().back(), "TwistFold2");
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Shown("FoldButton" + std::to_string(n)));
    EXPECT_FALSE(Shown("StartButton"));
    RunFor(3.5);
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 3);
    // The loop reads the band as after a normal start: 1.5 leads to spot 1.
    EXPECT_EQ(spoon->nextSpot, 1);
}

TEST_F(SpoonTest, AFoldPressDuringARunningTrainingOnlyTwists) {
    SpoonSceneManager* m = Open();
    ASSERT_TRUE(PressStart());
    RunFor(1.5);
    // Called directly on the manager, so the call arrives while the loop is running.
    m->TwistFold3();
    EXPECT_EQ(anim->History().back(), "TwistFold3");
    RunFor(2.0);
    // Three ticks in 3.5 s; a second loop beside the first would count its own seconds on top.
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 3);  // one loop, not restarted
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
}

TEST_F(SpoonTest, InAServerSetAFoldPressBeforeTheAutoStartStartsTheOnlyTraining) {
    // The flags and the set's only entry have to be in place before Open, as the scene already
    // hides its start button for them when it opens.
    BasicObject::bEegFileUpload = true;
    BasicObject::bServerSetTraining = true;
    BasicObject::curServerSetTrainingOrder = 0;
    BasicObject::trainingOrder[0] = 2;
    BasicObject::trainingTime[0] = 0;
    BasicObject::iServerSetTrainCount = 1;
    SpoonSceneManager* m = Open();
    EXPECT_FALSE(Shown("StartButton"));
    ASSERT_TRUE(Press("FoldButton1"));
    EXPECT_EQ(anim->History().back(), "TwistFold1");
    RunFor(3.5);  // past the server set's own start
    EXPECT_EQ(band->startTrainCalls, 1);  // prepared once: one EEG recording
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 3);
    // One second is taken off per tick: 300 - 3 = 297. Two loops would have taken off more.
    EXPECT_EQ(m->iTrainSec, 297);
    EXPECT_TRUE(m->IsCoroutineRunning("TrainRoutine"));
}

TEST_F(SpoonTest, TheStopHoldsTheSpoonAndEndsTheLoopAtOnce) {
    band->curScore = 5;
    SpoonSceneManager* m = Open();
    ASSERT_TRUE(PressStart());
    // The first tick at 1 s sends the spoon toward spot 4, so at 1.5 s it is still bending when
    // the stop comes.
    RunFor(1.5);
    ASSERT_GT(Direction(), 0.0f);
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(PressIn("PausePopupTraining", "StopButton"));
    EXPECT_EQ(Direction(), 0.0f);
    // Read after the stop; the spoon stays at this point between two spots and does not run on to
    // the next one.
    const float held = bend->position;
    RunFor(3);
    EXPECT_FLOAT_EQ(bend->position, held);
    // Only the tick before the stop has counted, although three more seconds went by.
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 1);
    EXPECT_FALSE(m->IsCoroutineRunning("TrainRoutine"));
    // The stop sends exactly one message to the server.
    EXPECT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(info->gameScoreStr, "0");
    m->TwistFold1();  // after the end: nothing starts
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Completed);
    EXPECT_FALSE(BasicObject::bTraining);
}

}  // namespace
