// The life of one training on the virtual clock: start, ticks, clock, pause, stop, end step,
// completion and the hand-off of the result.
#include <gtest/gtest.h>

#include "core/NumberFormat.h"
#include "platform/engine/Log.h"
#include "SessionFixture.h"

using platform::GameObject;

namespace {

// Plays trainings on a clock that moves only through RunFor, with a fake band supplying scores and
// a fake server recording sends. A start sets the length and begins one tick a second; the end
// step, reached by the countdown or a stop, fixes the scores, and the completion follows half a
// second later and sends the result. The tests stop between ticks, at times such as 10.5 s, so
// that the tick count is never in doubt. Many of them then run on well past the end to show that
// neither the end step nor the send happens twice.
constexpr int kArchery = 15;  // a training scene with minutes dropdown and no best score

// Registers just the archery scene; tests that need another layout register their own before
// opening it.
class TrainRunLoopTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        RegisterTrainScene(kArchery);
    }
};

// Follows one training through three moments that must stay apart: the end step inside tick 300,
// the completion half a second later, and the last tick at 301 s.
TEST_F(TrainRunLoopTest, WholeFiveMinuteTrainingFromTheStartButton) {
    band->curScore = 2.5;
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->initResult);
    EXPECT_FALSE(Shown("TimePanel"));
    EXPECT_TRUE(Shown("TrainMinDropdown"));

    ASSERT_TRUE(Press("StartButton"));
    EXPECT_TRUE(BasicObject::bTraining);
    EXPECT_EQ(m->preStartCalls, 1);
    EXPECT_EQ(m->postStartCalls, 1);
    EXPECT_EQ(m->iTrainSec, 300);
    EXPECT_TRUE(Shown("TimePanel"));
    EXPECT_EQ(TextOf("TimeText"), "05 : 00");
    EXPECT_FALSE(Shown("StartButton"));
    EXPECT_FALSE(Shown("TrainMinDropdown"));
    EXPECT_EQ(info->trainName, "VEK-Test");
    EXPECT_EQ(info->startDate, "2025-03-03 14:05:09");

    RunFor(150.5);
    m->AddScore(12);
    EXPECT_EQ(TextOf("CurScoreText"), "12");
    // 150 ticks have passed, so 300 - 150 = 150 s are left.
    EXPECT_EQ(TextOf("TimeText"), "02 : 30");

    RunFor(149.0);  // 299.5 s: 299 ticks, the clock at 1 s
    EXPECT_EQ(m->iTrainSec, 1);
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 299);
    EXPECT_EQ(band->finalRocCalls, 0);

    RunFor(0.75);  // tick 300: the clock reaches 0 and the end step runs inside the tick
    EXPECT_EQ(band->finalRocCalls, 1);
    ASSERT_EQ(band->percentArgs.size(), 1u);
    EXPECT_DOUBLE_EQ(band->percentArgs[0].first, 299 * 2.5);  // the sums cover N - 1 seconds
    // The divisor is 299 because the end step runs before tick 300 is added to the seconds or to
    // the sum. Both arguments cover the same ticks, so the average stays 2.5 and the fake band
    // returns 747.5 / 299 * 10 = 25.
    EXPECT_DOUBLE_EQ(band->percentArgs[0].second, 299);
    EXPECT_TRUE(BasicObject::bTraining);  // until TrainComplete
    // The rest of tick 300 runs after the end step, so the seconds, the level counter and the
    // score calls reach 300 although the sum stopped at 299 ticks.
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 300);
    EXPECT_EQ(info->nf_level_2, 300);
    EXPECT_EQ(m->informCalls, 300);
    EXPECT_EQ(TextOf("TimeText"), "00 : 00");
    // The fake band returns 1000 * channel + order + 0.25, so each string shows which reading
    // filled it: 1,011.25 is channel 1, order 11. A swapped side or band would show up as a
    // different number.
    EXPECT_EQ(info->delta_roc_L, "1,000.25");
    EXPECT_EQ(info->delta_roc_R, "2,000.25");
    EXPECT_EQ(info->theta_roc_L, "1,001.25");
    EXPECT_EQ(info->alpha_roc_L, "1,011.25");
    EXPECT_EQ(info->alpha_roc_R, "2,011.25");
    EXPECT_EQ(info->SMR_roc_R, "2,004.25");
    EXPECT_EQ(info->LoBeta_roc_L, "1,005.25");
    EXPECT_EQ(info->HiBeta_roc_R, "2,007.25");
    EXPECT_EQ(info->sumScoreStr, "747.50");
    EXPECT_EQ(info->perScoreStr, "25.00");
    EXPECT_EQ(info->gameScoreStr, "12");
    EXPECT_EQ(info->fileName, "__VEK-Test_20250303140509.kvd");  // no user signed in
    // The end step fills the record but sends nothing; that is left to the completion.
    EXPECT_TRUE(server->sent.empty());

    RunFor(0.5);  // 300.75 s: TrainComplete half a second after the end step
    EXPECT_FALSE(BasicObject::bTraining);
    EXPECT_EQ(m->postTrainCompleteCalls, 1);
    ASSERT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(server->sent[0], (std::pair<int, std::string>{0, "n"}));
    EXPECT_TRUE(Shown("UploadingPopup"));
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    // The completion does not stop the tick routine. It is still waiting for tick 301, whose wait
    // began at 300 s.
    EXPECT_TRUE(m->IsCoroutineRunning("TrainRoutine"));

    RunFor(0.5);  // 301.25 s: the tick whose wait began before the completion runs in full
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 301);
    EXPECT_EQ(info->nf_level_2, 301);
    EXPECT_EQ(m->informCalls, 301);
    // Tick 301 must not add to the sum, or the value in memory would differ from the one uploaded.
    EXPECT_DOUBLE_EQ(BasicSceneManager::sumBrainScore, 299 * 2.5);  // as fixed by the end step and uploaded
    // The late tick takes the clock from 0 to -1, which is why the time text must not be drawn
    // from it.
    EXPECT_EQ(m->iTrainSec, -1);
    EXPECT_EQ(TextOf("TimeText"), "00 : 00");  // no redraw below zero
    EXPECT_FALSE(m->IsCoroutineRunning("TrainRoutine"));

    RunFor(10);
    EXPECT_EQ(band->finalRocCalls, 1);
    EXPECT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 301);
}

TEST_F(TrainRunLoopTest, PauseHoldsTheTicksAndAStopFromThePausePopupEndsOnce) {
    band->curScore = 1;
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    RunFor(10.5);
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 10);

    ASSERT_TRUE(Press("PauseButton"));
    // The pause popup depends on the state: a running training gets the one with the stop button,
    // and the plain one stays closed.
    EXPECT_TRUE(Shown("PausePopupTraining"));
    EXPECT_FALSE(Shown("PausePopup"));
    EXPECT_DOUBLE_EQ(Scale(), 0.001);
    RunFor(120);  // two real minutes are 0.12 s of game time
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 10);
    EXPECT_EQ(m->iTrainSec, 290);

    ASSERT_TRUE(PressIn("PausePopupTraining", "StopButton"));
    // The stop has to restore the clock, because the half second before the completion is game
    // time and would otherwise take 500 s.
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    EXPECT_FALSE(Shown("PopupPanel"));
    EXPECT_EQ(band->finalRocCalls, 1);  // at once
    // A stop between ticks loses none: all 10 ticks with a score of 1 are in the sum, unlike a
    // countdown end, which leaves out its last tick.
    EXPECT_EQ(info->sumScoreStr, "10.00");
    EXPECT_TRUE(server->sent.empty());
    RunFor(0.6);
    EXPECT_FALSE(BasicObject::bTraining);
    EXPECT_EQ(server->sent.size(), 1u);
    // Runs past the moment when the countdown would have ended, to show that the stopped training
    // does not reach a second end step.
    RunFor(400);
    EXPECT_EQ(band->finalRocCalls, 1);
    EXPECT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(m->postTrainCompleteCalls, 1);
}

// The 30 s pause adds 0.03 s of game time: 3.5 + 0.03 + 2 = 5.53 s, which is 5 ticks and leaves
// 295 s.
TEST_F(TrainRunLoopTest, ContinueFromThePausePopupLetsTheClockRunOn) {
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    RunFor(3.5);
    ASSERT_TRUE(Press("PauseButton"));
    RunFor(30);
    ASSERT_TRUE(PressIn("PausePopupTraining", "ContinueButton"));
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    RunFor(2);
    EXPECT_EQ(m->iTrainSec, 295);
    EXPECT_TRUE(BasicObject::bTraining);
}

// Tries a repeated stop in three places: right after the first, inside the closing half second and
// after the completion. Each must leave one end step and one upload.
TEST_F(TrainRunLoopTest, SecondStopOfTheSameTrainingDoesNothing) {
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    RunFor(5.5);
    m->StopButtonClicked();
    m->StopButtonClicked();
    EXPECT_EQ(band->finalRocCalls, 1);
    RunFor(0.25);
    m->StopTrain();  // a game's own end racing the stop, inside the closing half second
    RunFor(1);
    EXPECT_EQ(band->finalRocCalls, 1);
    EXPECT_EQ(server->sent.size(), 1u);
    EXPECT_EQ(m->postTrainCompleteCalls, 1);
    m->StopTrain();  // after completion
    RunFor(1);
    EXPECT_EQ(server->sent.size(), 1u);
}

// The countdown ended at 300 s and its completion is due at 300.5 s, so this stop at 300.25 s
// falls between the two.
TEST_F(TrainRunLoopTest, StopInTheClosingHalfSecondOfACountdownDoesNothing) {
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    RunFor(300.25);
    ASSERT_EQ(band->finalRocCalls, 1);
    m->StopButtonClicked();
    RunFor(1);
    EXPECT_EQ(band->finalRocCalls, 1);
    EXPECT_EQ(server->sent.size(), 1u);
}

// The state that guards against a second end step must be cleared by a start, or the second
// training could not end at all.
TEST_F(TrainRunLoopTest, ANewTrainingHasItsOwnEndStepAndClearedCounts) {
    band->curScore = 3;
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    RunFor(4.25);
    m->StopButtonClicked();
    RunFor(2);
    // The stop came at 4.25 s and the completion at 4.75 s; the tick due at 5 s still ran, so the
    // count is 5 and not 4.
    ASSERT_EQ(BasicSceneManager::iActualTrainSec, 5);  // with the tick after the end step

    m->StartButtonClicked();
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 0);
    EXPECT_DOUBLE_EQ(BasicSceneManager::sumBrainScore, 0);
    // The first training's score of 3 counted toward level 3, so this is the counter that would
    // show a missing reset.
    EXPECT_EQ(info->nf_level_3, 0);
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
    RunFor(2.5);
    m->StopButtonClicked();
    EXPECT_EQ(band->finalRocCalls, 2);
    ASSERT_EQ(band->percentArgs.size(), 2u);
    // The second end step divides by its own 2 seconds and not by a total over both trainings.
    EXPECT_DOUBLE_EQ(band->percentArgs[1].second, 2);
    RunFor(1);
    EXPECT_EQ(server->sent.size(), 2u);
}

// A completion left pending by the old training must not end the new one, nor send a result for
// it.
TEST_F(TrainRunLoopTest, ATrainingRestartedBeforeItsCompletionKeepsRunning) {
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    RunFor(2.5);
    m->StopButtonClicked();
    RunFor(0.25);
    m->StartButtonClicked();  // the last training's completion is due in 0.25 s
    RunFor(3.1);
    EXPECT_TRUE(BasicObject::bTraining);
    EXPECT_EQ(m->postTrainCompleteCalls, 0);
    EXPECT_TRUE(server->sent.empty());
    // The old training's next tick was due 0.25 s after the restart. A count of exactly 3 after
    // 3.1 s shows that the old tick routine did not go on beside the new one.
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 3);
}

TEST_F(TrainRunLoopTest, ScoresOfATickFeedSumDingLevelsAndMentalStates) {
    BasicObject::bUseMentalState = true;
    // One row per tick. A score above zero plays the ding, and its whole part picks the level:
    // 1.99 counts for level 1 and 4.2 for level 4, while 0.7 and 6.5 fall outside 1 to 5 and count
    // for none. Mental states are kept within -20 to 50, so 73.2 becomes 50 and -31 becomes -20.
    struct Tick {
        double score;
        double mental;
        int level;  // the level counter that grows, 0 for none
        bool ding;
        double mentalKept;
    } ticks[] = {
        {0.7, 73.2, 0, true, 50}, {5, -31, 5, true, -20}, {0, 10, 0, false, 10},
        {1.99, 0, 1, true, 0},    {4.2, 49.5, 4, true, 49.5}, {6.5, 0, 0, true, 0},
    };
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    auto* audio = m->audioSource.get();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(Press("StartButton"));
    // The half second puts each later one-second run around exactly one tick, so the readings set
    // before it are the ones that tick uses.
    RunFor(0.5);
    double sum = 0;
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.score);
        band->curScore = t.score;
        band->curMentalState = t.mental;
        // The counters add up over the training, so each row compares the growth during its own
        // tick.
        std::array<int, 5> before{info->nf_level_1, info->nf_level_2, info->nf_level_3, info->nf_level_4,
                                  info->nf_level_5};
        int plays = audio->playCount;
        RunFor(1);
        sum += t.score;
        EXPECT_DOUBLE_EQ(BasicSceneManager::sumBrainScore, sum);
        EXPECT_DOUBLE_EQ(m->curBrainScore, t.score);
        EXPECT_EQ(audio->playCount - plays, t.ding ? 1 : 0);
        std::array<int, 5> after{info->nf_level_1, info->nf_level_2, info->nf_level_3, info->nf_level_4,
                                 info->nf_level_5};
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(after[n - 1] - before[n - 1], n == t.level ? 1 : 0) << "level " << n;
        ASSERT_FALSE(info->mentalPoints.empty());
        EXPECT_DOUBLE_EQ(info->mentalPoints.back(), t.mentalKept);
    }
    EXPECT_EQ(audio->played.back(), "ding");
}

// A minutes index n means 300 * n + 300 seconds, so index 2 gives 900. The server set's index is
// used when both its entry and its value are in range; otherwise the saved index counts, and one
// out of range gives 300. A scene without the dropdown ignores the saved index and takes 600, and
// a count-up scene begins at 0.
TEST_F(TrainRunLoopTest, TrainingLengthByServerSetSavedMinutesDropdownAndCountUp) {
    constexpr int kNoDropdown = 13, kCountUp = 12;
    TrainSceneAsset::Options noDropdown;
    noDropdown.minutesDropdown = false;
    RegisterTrainScene(kNoDropdown, noDropdown);
    RegisterTrainScene(kCountUp, {}, true);
    struct Case {
        const char* what;
        int scene;
        bool serverSet;
        int entry;
        int entryMinutes;
        int saved;
        int expectSec;
        const char* expectText;
    } cases[] = {
        {"server set, index 2", kArchery, true, 0, 2, 0, 900, "15 : 00"},
        {"server set, entry 3, index 3", kArchery, true, 3, 3, 0, 1200, "20 : 00"},
        {"by hand, saved 0", kArchery, false, 0, -1, 0, 300, "05 : 00"},
        {"by hand, saved 1", kArchery, false, 0, -1, 1, 600, "10 : 00"},
        {"no dropdown", kNoDropdown, false, 0, -1, 3, 600, "10 : 00"},
        {"count up", kCountUp, false, 0, -1, 2, 0, "00 : 00"},
        {"server set, index out of range", kArchery, true, 0, 7, 1, 600, "10 : 00"},
        {"server set, index negative", kArchery, true, 0, -1, 0, 300, "05 : 00"},
        {"server set, entry past the set", kArchery, true, 40, 2, 0, 300, "05 : 00"},
        {"saved index out of range", kArchery, false, 0, -1, 9, 300, "05 : 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BasicObject::bServerSetTraining = c.serverSet;
        // Clears the previous row's entry, which could otherwise supply a valid length to a row
        // meant to have none.
        BasicObject::trainingTime.fill(-1);
        // Entry 40 lies past the array, so nothing is written for it; the row still sets the
        // current entry to 40 below.
        if (c.entry < 15) BasicObject::trainingTime[static_cast<std::size_t>(c.entry)] = c.entryMinutes;
        BasicObject::curServerSetTrainingOrder = c.entry;
        SaveMinutes(c.scene, c.saved);
        TestTrainSceneManager* m = OpenTrainScene(c.scene);
        ASSERT_NE(m, nullptr);
        // A server set starts by itself after 2 s, which would fall inside the 2.5 s run below and
        // start the training over.
        m->CancelInvoke("StartButtonClicked");  // started here rather than by the server set
        m->StartButtonClicked();
        EXPECT_EQ(m->iTrainSec, c.expectSec);
        EXPECT_EQ(TextOf("TimeText"), c.expectText);
        RunFor(2.5);
        // Two ticks either way: a count-up clock goes from 0 to 2, a countdown loses 2.
        EXPECT_EQ(m->iTrainSec, c.scene == kCountUp ? 2 : c.expectSec - 2);
    }
}

// The hour field appears from 3600 s on: 3599 is still "59 : 59", and 3725 = 3600 + 2 * 60 + 5
// gives "01 : 02 : 05". A value below zero reads as zero.
TEST_F(TrainRunLoopTest, TimeTextBelowAndAboveAnHour) {
    struct Case {
        int sec;
        const char* text;
    } cases[] = {{300, "05 : 00"}, {59, "00 : 59"}, {0, "00 : 00"}, {3599, "59 : 59"},
                 {3600, "01 : 00 : 00"}, {3725, "01 : 02 : 05"}, {-1, "00 : 00"}};
    for (const Case& c : cases) EXPECT_EQ(TrainSceneManager::TimeText(c.sec), c.text) << c.sec;
}

TEST_F(TrainRunLoopTest, ServerSetStartsByItselfTwoSecondsAfterSetUp) {
    BasicObject::bServerSetTraining = true;
    BasicObject::trainingTime[0] = 1;
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    EXPECT_FALSE(Shown("StartButton"));
    EXPECT_FALSE(Shown("TrainMinDropdown"));
    // Checks on both sides of the 2 s: nothing has started at 1.9 s, and the training runs at 2.1
    // s, too early for a first tick, so the full 600 s still show.
    RunFor(1.9);
    EXPECT_FALSE(BasicObject::bTraining);
    RunFor(0.2);
    EXPECT_TRUE(BasicObject::bTraining);
    EXPECT_EQ(m->preStartCalls, 1);
    EXPECT_EQ(m->iTrainSec, 600);
}

// The start waits in game time: 1.0 s, then 500 s at a thousandth, give 1.5 s. Another 0.4 s makes
// 1.9, still too early, and 0.2 s more passes the 2 s mark.
TEST_F(TrainRunLoopTest, ServerSetAutoStartIsStretchedWhileAPopupHoldsTheClock) {
    BasicObject::bServerSetTraining = true;
    BasicObject::trainingTime[0] = 0;
    OpenTrainScene(kArchery);
    RunFor(1.0);
    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_TRUE(Shown("PausePopup"));  // no training yet: the plain pause popup
    RunFor(500);                       // 0.5 s of game time
    EXPECT_FALSE(BasicObject::bTraining);
    ASSERT_TRUE(PressIn("PausePopup", "ContinueButton"));
    RunFor(0.4);
    EXPECT_FALSE(BasicObject::bTraining);
    RunFor(0.2);
    EXPECT_TRUE(BasicObject::bTraining);
}

// A missing band is reported once at the start but does not block it: the clock still goes down by
// 3 in 3.5 s.
TEST_F(TrainRunLoopTest, WithoutAConnectedBandTheBandLostEventFiresAndTheTrainingRuns) {
    info->bBandConnected = false;
    int raised = 0;
    BasicSceneManager::BluetoothConnectFail_evt.Subscribe([&] { ++raised; });
    platform::LogCapture log;
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log.Contains("BluetoothConnectFail"));
    RunFor(3.5);
    EXPECT_EQ(m->iTrainSec, 297);
}

// The band is given a score of 4 and a mental state of 30, so the zeros below prove that its
// readings are not used. No band-lost event is raised either, since this mode expects no band.
TEST_F(TrainRunLoopTest, BandlessModeReadsZerosAndRecordsNothing) {
    BasicObject::bTesting = true;
    BasicObject::bEegFileUpload = true;
    info->bBandConnected = false;
    int raised = 0;
    BasicSceneManager::BluetoothConnectFail_evt.Subscribe([&] { ++raised; });
    band->curScore = 4;
    band->curMentalState = 30;
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    RunFor(3.5);
    m->StopButtonClicked();
    EXPECT_EQ(raised, 0);
    EXPECT_DOUBLE_EQ(BasicSceneManager::sumBrainScore, 0);
    EXPECT_EQ(band->startTrainCalls, 0);
    EXPECT_EQ(band->stopTrainCalls, 0);
    EXPECT_EQ(band->finalRocCalls, 0);
    EXPECT_TRUE(band->percentArgs.empty());
    EXPECT_EQ(info->alpha_roc_L, "0.00");
    EXPECT_EQ(info->perScoreStr, "0.00");
    EXPECT_EQ(m->GetCurMentalState(), 0);
}

// The recording needs the upload switch for the EEG file and also a training that uploads its
// result; the second half turns off the latter.
TEST_F(TrainRunLoopTest, EegRecordingFollowsTheUploadSwitches) {
    BasicObject::bEegFileUpload = true;
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    EXPECT_EQ(band->startTrainCalls, 1);
    RunFor(1.5);
    m->StopButtonClicked();
    EXPECT_EQ(band->stopTrainCalls, 1);
    RunFor(1);

    // A training without upload writes no record and keeps the record's strings.
    m->bToServerUpload = false;
    m->StartButtonClicked();
    RunFor(1.5);
    // Set after the start, so that a reset at the start cannot be mistaken for the end step
    // writing the string.
    info->perScoreStr = "kept";
    m->StopButtonClicked();
    EXPECT_EQ(band->stopTrainCalls, 1);
    EXPECT_EQ(info->perScoreStr, "kept");
    RunFor(1);
    // The one send is the first training's; the second completes without adding to it.
    EXPECT_EQ(server->sent.size(), 1u);
}

TEST_F(TrainRunLoopTest, OfflineUploadOpensTheFailPopupWhoseButtonsResendOrLeave) {
    server->online = false;
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    RunFor(1.5);
    m->StopButtonClicked();
    RunFor(0.6);
    EXPECT_TRUE(Shown("UploadFailPopup"));
    EXPECT_FALSE(Shown("UploadingPopup"));
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    server->online = true;
    ASSERT_TRUE(PressIn("UploadFailPopup", "ResendButton"));
    // The fake server records offline attempts too, so the failed first send and the resend make
    // two.
    EXPECT_EQ(server->sent.size(), 2u);
    EXPECT_TRUE(Shown("UploadingPopup"));
    server->online = false;
    m->TrySendResult();
    ASSERT_TRUE(PressIn("UploadFailPopup", "SendCancelButton"));
    // Leaving goes through a scene load, which has happened once this frame has run; scene 5 is
    // one of the plain screens the fixture registers.
    RunFrames(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), 5);
}

TEST_F(TrainRunLoopTest, WithoutAServerClientTheUploadFailsVisibly) {
    GameObject::Destroy(server->gameObject());
    // Lets the destruction take effect before the scene opens. The fixture's server pointer must
    // not be used from here on, so the checks read the popup and the log.
    RunFrames(1);
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    RunFor(1.5);
    m->StopButtonClicked();
    // Capturing begins after the stop, so the message found comes from the completion and its
    // attempt to send.
    platform::LogCapture log;
    RunFor(0.6);
    EXPECT_TRUE(log.Contains("____ServerSend_____"));
    EXPECT_TRUE(Shown("UploadFailPopup"));
}

// The floor applies at each change and no debt is carried over: 30 - 50 gives 0, and adding 7 then
// shows 7 and not -13.
TEST_F(TrainRunLoopTest, AddScoreNeverGoesBelowZero) {
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    m->AddScore(30);
    m->AddScore(-50);
    EXPECT_DOUBLE_EQ(BasicSceneManager::gameScore, 0);
    EXPECT_EQ(TextOf("CurScoreText"), "0");
    m->AddScore(7);
    EXPECT_EQ(TextOf("CurScoreText"), "7");
}

// A restart drops the running training instead of ending it, so neither the end step nor the
// completion may run, even after the scene has been replaced.
TEST_F(TrainRunLoopTest, RestartDuringATrainingUploadsNothing) {
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    RunFor(5.5);
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(PressIn("PausePopupTraining", "RestartButton"));
    EXPECT_FALSE(BasicObject::bTraining);
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    (void)m;
    RunFrames(2);
    // The restart loads the scene anew and the old manager goes with it, so the new one is looked
    // up and the old pointer is no longer used.
    auto* fresh = GameObject::FindObjectOfType<TestTrainSceneManager>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(BasicObject::bTraining);
    EXPECT_TRUE(Shown("StartButton"));
    RunFor(10);
    EXPECT_EQ(band->finalRocCalls, 0);
    EXPECT_TRUE(server->sent.empty());
}

// The five best scores belong to scenes 6 to 10 in order, so scene 6 shows the first, 11, and
// scene 10 the last, 55. Scene 16 has the text but no score of its own and shows 0.
TEST_F(TrainRunLoopTest, BestScoreShowsForTheScoredGamesOnly) {
    BasicObject::bestScores = {11, 22, 33, 44, 55};
    TrainSceneAsset::Options scored;
    scored.bestScoreText = true;
    RegisterTrainScene(6, scored);
    RegisterTrainScene(10, scored);
    RegisterTrainScene(16, scored);  // a scene that keeps no best score
    struct Case {
        int scene;
        const char* text;
    } cases[] = {{6, "11"}, {10, "55"}, {16, "0"}};
    for (const Case& c : cases) {
        TestTrainSceneManager* m = OpenTrainScene(c.scene);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(TextOf("BestScoreText"), c.text) << c.scene;
        // The flag follows the best-score text in the layout and not the stored score, so scene 16
        // also reports "y".
        EXPECT_EQ(m->ynGame, "y");
    }
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    EXPECT_EQ(m->ynGame, "n");
}

// The buttons' handlers are called directly, as this scene has neither buttons nor popups. Each
// must cope with the missing objects, and the training must still reach its upload.
TEST_F(TrainRunLoopTest, ASceneWithoutHudOrPopupsRunsItsTrainingWithoutCrashing) {
    engine().RegisterScene(17, "Bare", [] { SceneKit::MakeManager<TestTrainSceneManager>(); });
    platform::LogCapture log;
    TestTrainSceneManager* m = OpenTrainScene(17);
    ASSERT_NE(m, nullptr);
    m->PauseButtonClicked();
    // With no popup to open, a pause must leave the clock alone: nothing on the screen could set
    // it going again.
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    m->ConfigButtonClicked();
    m->StartButtonClicked();
    EXPECT_TRUE(BasicObject::bTraining);
    // Stops before the first tick, so the end step also has to cope with a training of zero
    // seconds.
    RunFor(0.25);
    m->StopButtonClicked();
    RunFor(1);
    EXPECT_FALSE(BasicObject::bTraining);
    EXPECT_EQ(server->sent.size(), 1u);
    EXPECT_TRUE(log.Contains("OpenPopup: this scene has no such popup"));
}

}  // namespace
