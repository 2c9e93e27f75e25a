// The breathing pacer on the virtual clock: the breath-length choice kept for the run, the
// start on its own path (guide, no score loop), the ball's moves, colours and dings per
// phase, the clock counted by the breathing, the stop with the thanks message and no upload,
// and the server set's own start.
#include <gtest/gtest.h>

#include <string>

#include "games/eeg/breath/BreathSceneManager.h"
#include "games/eeg/GameSceneFixture.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BreathSceneAsset.h"

using platform::GameObject;

namespace {

class BreathTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Register(BreathSceneAsset::kBuildIndex, BreathSceneAsset::kName, &BreathSceneAsset::Build);
        BasicObject::langNum = 1;
    }
    BreathSceneManager* Open() {
        BreathSceneManager* m = OpenScene<BreathSceneManager>(BreathSceneAsset::kBuildIndex);
        EXPECT_NE(m, nullptr);
        return m;
    }
    BreathSceneManager* OpenAndStart(int breathOrder) {
        BreathSceneManager* m = Open();
        Dropdown()->Choose(breathOrder);
        EXPECT_TRUE(PressStart());
        start = Now();
        return m;
    }
    void RunTo(double dt) { RunFor(start + dt - Now()); }
    static platform::Dropdown* Dropdown() { return Obj("BreathSecDropdown")->GetComponent<platform::Dropdown>(); }
    static float BallY() { return Obj("Ball")->GetComponent<platform::RectTransform>()->anchoredPosition.y; }
    static platform::Color BallColour() { return Obj("BallMid")->GetComponent<platform::Image>()->color; }
    // How far the ball moves in one frame with a breath length of n.
    static double OneFrame(int n) { return 305.0 / (2 * n - 1) / 0.5 / 60.0 + 0.01; }
    static int Plays(BreathSceneManager* m, const std::string& clip) {
        int n = 0;
        for (const auto& p : m->audioSource->played) n += p == clip;
        return n;
    }

    double start = 0;
};

TEST_F(BreathTest, TheDropdownOffersThreeToTenAndTheChoiceIsKeptForTheRun) {
    BreathSceneManager* m = Open();
    EXPECT_EQ(m->trainName, "VEK-Breath");
    ASSERT_EQ(Dropdown()->options.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Dropdown()->options[static_cast<std::size_t>(i)].text, std::to_string(i + 3));
    EXPECT_EQ(m->iBreathSec, 3);
    ASSERT_TRUE(Dropdown()->Choose(2));
    EXPECT_EQ(m->iBreathSec, 5);
    EXPECT_EQ(store->iBreath_BreathSecOrder, 2);

    m = Open();  // opened again in the same run
    EXPECT_EQ(Dropdown()->value(), 2);
    EXPECT_EQ(m->iBreathSec, 5);
    EXPECT_EQ(m->iBreathSecOrder, 2);
}

TEST_F(BreathTest, TheStartPlaysTheGuideWithoutTheScoreLoop) {
    band->curScore = 5;
    BreathSceneManager* m = OpenAndStart(0);
    EXPECT_TRUE(BasicObject::bTraining);
    EXPECT_FALSE(Dropdown()->interactable);
    EXPECT_FALSE(m->IsCoroutineRunning("TrainRoutine"));
    EXPECT_TRUE(m->IsCoroutineRunning("ReadyTrainRoutine"));
    EXPECT_EQ(info->trainName, "VEK-Breath");
    EXPECT_EQ(TextOf("TimeText"), "05 : 00");
    EXPECT_EQ(Plays(m, "breath_guide_eng"), 1);
    EXPECT_FALSE(Shown("StartButton"));
    RunTo(7.49);
    EXPECT_FALSE(m->IsCoroutineRunning("BallRoutine"));
    EXPECT_EQ(m->iTrainSec, 300);  // the guide takes nothing off the clock
    RunTo(7.51);
    EXPECT_TRUE(m->IsCoroutineRunning("BallRoutine"));
    RunTo(20);
    EXPECT_EQ(BasicSceneManager::sumBrainScore, 0);  // no score is read
    EXPECT_EQ(BasicSceneManager::iActualTrainSec, 0);
}

TEST_F(BreathTest, GuideInTheUsersLanguage) {
    const std::pair<int, const char*> cases[] = {{1, "breath_guide_eng"}, {2, "breath_guide_chn"}, {0, "breath_guide_kor"},
                                                 {3, "breath_guide_kor"}, {-1, "breath_guide_kor"}};
    for (auto [lang, clip] : cases) {
        BasicObject::langNum = lang;
        BreathSceneManager* m = OpenAndStart(0);
        EXPECT_EQ(Plays(m, clip), 1) << lang;
        EXPECT_EQ(m->audioSource->played.size(), 1u) << lang;
    }
}

TEST_F(BreathTest, ABreathOfThreeSecondsPerPhase) {
    BreathSceneManager* m = OpenAndStart(0);
    EXPECT_FLOAT_EQ(m->StepOf(3), 61.0f);
    RunTo(7.99);
    EXPECT_EQ(Plays(m, "ding"), 0);
    RunTo(8.01);  // breathing in: ding, blue over 2 s
    EXPECT_EQ(Plays(m, "ding"), 1);
    // Five half-second moves of 61 up, the clock one second off after moves 1, 3 and 5. As a
    // move ends the next one begins: the ball stands within a frame's way of the step.
    const float ups[] = {-114, -53, 8, 69, 130};
    const int clock[] = {299, 299, 298, 298, 297};
    for (int i = 0; i < 5; ++i) {
        RunTo(8.5 + 0.5 * i + 0.001);
        EXPECT_NEAR(BallY(), ups[i], OneFrame(3)) << i;
        EXPECT_EQ(m->iTrainSec, clock[i]) << i;
    }
    RunTo(10.0 + 0.001);
    EXPECT_EQ(BallColour(), BreathSceneManager::Blue());
    RunTo(10.99);
    EXPECT_NEAR(BallY(), 130, 0.1);  // the hold at the top
    EXPECT_EQ(Plays(m, "ding"), 1);
    RunTo(11.01);  // breathing out
    EXPECT_EQ(Plays(m, "ding"), 2);
    RunTo(12.0);
    EXPECT_GT(BallColour().r, 0.4f);
    EXPECT_LT(BallColour().r, 0.6f);
    RunTo(13.51);
    EXPECT_NEAR(BallY(), -175, 0.1);
    EXPECT_EQ(BallColour(), BreathSceneManager::Red());
    EXPECT_EQ(m->iTrainSec, 294);  // one full breath: six seconds off the clock
    RunTo(14.01);
    EXPECT_EQ(Plays(m, "ding"), 3);
}

TEST_F(BreathTest, ABreathOfTenSecondsPerPhase) {
    BreathSceneManager* m = OpenAndStart(7);
    EXPECT_EQ(m->iBreathSec, 10);
    EXPECT_FLOAT_EQ(m->StepOf(10), 305.0f / 19.0f);
    RunTo(8.01);
    RunTo(8.501);
    EXPECT_NEAR(BallY(), -175 + 305.0f / 19.0f, OneFrame(10));
    RunTo(16.9);
    EXPECT_LT(BallColour().b, 1.0f);  // the colour change takes 9 s
    RunTo(17.01);
    EXPECT_EQ(BallColour(), BreathSceneManager::Blue());
    RunTo(17.51);  // nineteen moves
    EXPECT_NEAR(BallY(), 130, 0.1);
    EXPECT_EQ(m->iTrainSec, 290);
    RunTo(18.01);
    EXPECT_EQ(Plays(m, "ding"), 2);
}

TEST_F(BreathTest, FiveMinutesOfFiveSecondBreathsStopAfterThirtyBreathsWithTheThanksMessage) {
    BasicObject::bEegFileUpload = true;
    BreathSceneManager* m = OpenAndStart(2);
    EXPECT_EQ(band->startTrainCalls, 1);  // prepared like every training
    RunTo(307.49);
    EXPECT_TRUE(BasicObject::bTraining);
    EXPECT_EQ(m->iTrainSec, 1);
    EXPECT_EQ(Plays(m, "ding"), 60);
    RunTo(307.51);  // the 300th second: the exercise stops
    EXPECT_FALSE(BasicObject::bTraining);
    EXPECT_EQ(m->iTrainSec, 0);
    EXPECT_EQ(TextOf("TimeText"), "00 : 00");
    EXPECT_NEAR(BallY(), -175, 1e-4);
    EXPECT_EQ(BallColour(), BreathSceneManager::Red());
    EXPECT_FALSE(m->bToServerUpload);
    EXPECT_FALSE(Shown("MsgPopup1"));
    RunTo(308.01);
    EXPECT_TRUE(Shown("MsgPopup1"));
    EXPECT_EQ(TextOf("TextBoard"), "Good Job");
    EXPECT_FALSE(Shown("UploadingPopup"));
    EXPECT_EQ(Scale(), 0.001);
    // No upload, no end step of the training base, no EEG record file.
    EXPECT_TRUE(server->sent.empty());
    EXPECT_EQ(band->finalRocCalls, 0);
    EXPECT_EQ(band->stopTrainCalls, 0);
    EXPECT_EQ(info->sumScoreStr, "");
    RunFor(30);
    EXPECT_EQ(Plays(m, "ding"), 60);
    EXPECT_NEAR(BallY(), -175, 1e-4);
}

TEST_F(BreathTest, AStopDuringTheGuideEndsTheExerciseBeforeTheBallMoves) {
    BreathSceneManager* m = OpenAndStart(0);
    RunTo(3);
    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_EQ(Scale(), 0.001);
    ASSERT_TRUE(PressIn("PausePopupTraining", "StopButton"));
    EXPECT_FALSE(BasicObject::bTraining);
    RunTo(3.6);
    EXPECT_TRUE(Shown("MsgPopup1"));
    RunFor(20);
    EXPECT_EQ(Plays(m, "ding"), 0);
    EXPECT_NEAR(BallY(), -175, 1e-4);
    EXPECT_FALSE(m->IsCoroutineRunning("BallRoutine"));
}

TEST_F(BreathTest, TheStopButtonMidBreathPutsTheBallDownInRed) {
    BreathSceneManager* m = OpenAndStart(1);
    RunTo(9.2);
    ASSERT_GT(BallY(), -175.0f);
    ASSERT_TRUE(Press("PauseButton"));
    ASSERT_TRUE(PressIn("PausePopupTraining", "StopButton"));
    EXPECT_NEAR(BallY(), -175, 1e-4);
    EXPECT_EQ(BallColour(), BreathSceneManager::Red());
    const int clock = m->iTrainSec;
    RunFor(5);
    EXPECT_NEAR(BallY(), -175, 1e-4);  // no tween goes on
    EXPECT_EQ(BallColour(), BreathSceneManager::Red());
    EXPECT_EQ(m->iTrainSec, clock);
    EXPECT_EQ(TextOf("TextBoard"), "Good Job");
    EXPECT_FALSE(Dropdown()->interactable);
}

TEST_F(BreathTest, InAServerSetTheExerciseStartsByItselfTwoSecondsAfterTheScene) {
    BasicObject::bServerSetTraining = true;
    BasicObject::trainingOrder[0] = 0;
    BasicObject::trainingTime[0] = 1;
    BasicObject::iServerSetTrainCount = 1;
    BreathSceneManager* m = Open();
    EXPECT_FALSE(Shown("StartButton"));
    EXPECT_FALSE(Shown("TrainMinDropdown"));
    RunFor(1.9);
    EXPECT_FALSE(BasicObject::bTraining);
    RunFor(0.2);
    EXPECT_TRUE(BasicObject::bTraining);
    EXPECT_EQ(m->iTrainSec, 600);
    EXPECT_FALSE(m->IsCoroutineRunning("TrainRoutine"));
    EXPECT_TRUE(m->IsCoroutineRunning("ReadyTrainRoutine"));
}

}  // namespace
