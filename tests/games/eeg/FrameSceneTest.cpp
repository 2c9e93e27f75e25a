// The frame of a level-reward scene on the virtual clock: first-frame set-up, the two start
// handlers of one press, ticks with a fake band, band-less mode, and the timed phase.
#include <gtest/gtest.h>

#include <vector>

#include "games/eeg/LevelRewardSceneManager.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "session/SessionFixture.h"

namespace {

// A small scene manager that records its hook calls runs in a stub scene, and the tests drive it
// with button presses, a fake band and stepped time. SetUp only registers the builder; the manager
// exists once Open has loaded the scene and run a frame. Static flags such as bTesting and
// bServerSetTraining are therefore set before Open. After the press, a tick turns the band score
// into a level, points and text, which the tests read back.
constexpr int kScene = 29;

class TestRewardMgr : public LevelRewardSceneManager {
public:
    int initCalls = 0, startGameCalls = 0;
    std::vector<int> levels;
    std::vector<double> phaseSteps;
    bool phaseDone = false;

    platform::Routine RunPhase() {
        co_await Phase(1.0, [this](double t) { phaseSteps.push_back(t); });
        // Reached only once the awaited phase has returned, so a test can tell the last step from
        // the end of the phase.
        phaseDone = true;
    }

protected:
    std::string TrainingName() const override { return "VEK-FrameTest"; }
    void _init() override { ++initCalls; }
    void _StartGame() override {
        ++startGameCalls;
        ResetScore();
    }
    void InformCurScore() override {
        const int level = CurLevel();
        // A level of zero or below leaves no trace: no list entry, no log line and no points.
        if (level <= 0) return;
        levels.push_back(level);
        LogLevel(level);
        AddLevelPoints(level);
        ShowScore();
    }
};

class FrameSceneTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        engine().RegisterScene(kScene, "FrameTest", [] {
            TrainSceneAsset::Options o;
            o.curScoreText = false;
            auto parts = TrainSceneAsset::Build(o);
            platform::Text* score = SceneKit::MakeText(parts.hud, "ScoreText", "0");
            auto* m = TrainSceneAsset::AddManager<TestRewardMgr>(parts);
            // The manager's references are wired by hand while the scene is built, before Open
            // runs the first frame.
            m->_Score_txt = score;
            m->_StartBtn = BasicObject::getChildObject(parts.hud, "StartButton")->GetComponent<platform::Button>();
        });
    }
    TestRewardMgr* Open() {
        engine().LoadSceneNow(kScene);
        RunFrames(1);
        return platform::GameObject::FindObjectOfType<TestRewardMgr>();
    }
};

TEST_F(FrameSceneTest, FirstFrameNamesTheTrainingAndSetsUpOnce) {
    TestRewardMgr* m = Open();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->trainName, "VEK-FrameTest");
    EXPECT_TRUE(m->sceneReady());
    EXPECT_EQ(m->initCalls, 1);
    EXPECT_EQ(m->startGameCalls, 0);
    EXPECT_FALSE(BasicObject::bTraining);
}

TEST_F(FrameSceneTest, OnePressOfTheStartButtonPreparesTheTrainingOnce) {
    BasicObject::bEegFileUpload = true;
    info->bBandConnected = false;  // the band-lost hook runs at the start
    int bandLost = 0;
    BasicSceneManager::BluetoothConnectFail_evt.Subscribe([&] { ++bandLost; });
    TestRewardMgr* m = Open();

    ASSERT_TRUE(Press("StartButton"));
    EXPECT_EQ(m->startGameCalls, 1);
    EXPECT_EQ(band->startTrainCalls, 1);  // one EEG recording
    EXPECT_EQ(bandLost, 1);
    EXPECT_TRUE(m->IsCoroutineRunning("TrainRoutine"));
    EXPECT_EQ(info->trainName, "VEK-FrameTest");
}

TEST_F(FrameSceneTest, InAServerSetThePlayStartsByItselfTwoSecondsAfterTheFirstFrame) {
    BasicObject::bServerSetTraining = true;
    BasicObject::curServerSetTrainingOrder = 0;
    BasicObject::trainingTime[0] = 1;  // 10 minutes
    TestRewardMgr* m = Open();
    EXPECT_FALSE(Shown("StartButton"));
    // 1.9 s and then 0.2 s more bracket the two-second mark, so a start that is too early or too
    // late fails.
    RunFor(1.9);
    EXPECT_EQ(m->startGameCalls, 0);
    RunFor(0.2);
    EXPECT_EQ(m->startGameCalls, 1);
    EXPECT_TRUE(BasicObject::bTraining);
    EXPECT_EQ(m->iTrainSec, 600);
    EXPECT_TRUE(m->IsCoroutineRunning("TrainRoutine"));
}

TEST_F(FrameSceneTest, TicksAddLevelPointsToTheSceneScoreOnly) {
    band->curScore = 2.5;
    TestRewardMgr* m = Open();
    ASSERT_TRUE(Press("StartButton"));
    platform::LogCapture log;
    // The extra half second keeps the check away from a tick boundary: three ticks at level 2 earn
    // 10 points each, which makes 30.
    RunFor(3.5);
    EXPECT_EQ(m->levels, (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(m->_currentScore, 30);
    EXPECT_EQ(TextOf("ScoreText"), "30");
    EXPECT_EQ(log.Count("Lv_2"), 3);
    EXPECT_EQ(BasicSceneManager::gameScore, 0);

    band->curScore = 0.9;
    // 0.9 truncates to level 0, so the ticks in these two seconds leave the 30 points alone.
    RunFor(2.0);
    EXPECT_EQ(m->_currentScore, 30);
}

TEST_F(FrameSceneTest, BandLessTicksDoNothing) {
    BasicObject::bTesting = true;
    // With a band this score would earn 25 points a tick, so the zeros below show that it has no
    // effect here.
    band->curScore = 5;
    TestRewardMgr* m = Open();
    ASSERT_TRUE(Press("StartButton"));
    RunFor(10.5);
    EXPECT_TRUE(m->levels.empty());
    EXPECT_EQ(m->_currentScore, 0);
    EXPECT_EQ(TextOf("ScoreText"), "0");
}

TEST_F(FrameSceneTest, APhaseStepsEveryFrameUntilItsClockReachesItsLength) {
    engine().SetFrameLength(1.0 / 64.0);  // exact binary fractions
    TestRewardMgr* m = Open();
    RunFrames(1);
    m->StartCoroutine(m->RunPhase());
    ASSERT_EQ(m->phaseSteps.size(), 1u);  // the first step runs at once
    // One step at the start plus 63 frames gives 64 steps of 1/64 s, which add up to 1.0 without
    // rounding.
    RunFrames(63);
    ASSERT_EQ(m->phaseSteps.size(), 64u);
    EXPECT_DOUBLE_EQ(m->phaseSteps.back(), 1.0);
    EXPECT_FALSE(m->phaseDone);  // the end is seen when the routine resumes
    RunFrames(1);
    EXPECT_TRUE(m->phaseDone);
    EXPECT_EQ(m->phaseSteps.size(), 64u);
}

}  // namespace
