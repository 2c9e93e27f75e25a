// Button presses in odd orders around the opening of the next server-set training.
#include <gtest/gtest.h>

#include "core/BasicObject.h"
#include "session/SessionFixture.h"

namespace {

constexpr int kMaze = 8;      // training 14
constexpr int kArchery = 15;  // training 8
constexpr int kDart = 6;      // training 10

class ServerSetOpeningTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        RegisterTrainScene(kMaze);
        RegisterTrainScene(kArchery);
        RegisterTrainScene(kDart);
        BasicObject::bServerSetTraining = true;
        BasicObject::trainingOrder[0] = 14;
        BasicObject::trainingOrder[1] = 8;
        BasicObject::trainingOrder[2] = 10;
        BasicObject::trainingTime[0] = 0;
        BasicObject::trainingTime[1] = 1;
        BasicObject::trainingTime[2] = 2;
        BasicObject::iServerSetTrainCount = 3;
        BasicObject::curServerSetTrainingOrder = 0;
    }
};

}  // namespace

// The pause button stays on the HUD while the loading popup of the next entry shows, and the
// pause popup holds the clock, so the first opening still has part of its 0.5 s to wait when a
// second "next" comes. Whichever entry the set then stands at, its scene is the one that opens,
// with that entry's length; no entry is trained under another one's settings.
TEST_F(ServerSetOpeningTest, TheSceneThatOpensIsTheEntryTheServerSetStandsAt) {
    TestTrainSceneManager* m = OpenTrainScene(kMaze);
    ASSERT_TRUE(m);
    m->PauseButtonClicked();
    ASSERT_TRUE(PressIn("PausePopup", "NextServerSetButton"));
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 1);
    ASSERT_TRUE(Shown("LoadingPopup"));
    RunFor(0.2);

    m->PauseButtonClicked();  // the HUD's pause button, over the loading popup
    ASSERT_TRUE(Shown("PausePopup"));
    RunFor(5.0);              // the clock is held
    ASSERT_EQ(engine().ActiveSceneIndex(), kMaze);
    ASSERT_TRUE(PressIn("PausePopup", "NextServerSetButton"));
    RunFor(1.0);

    const int entry = BasicObject::curServerSetTrainingOrder;
    const std::size_t at = static_cast<std::size_t>(entry);
    const int sceneOfEntry[3] = {kMaze, kArchery, kDart};
    ASSERT_TRUE(entry >= 1 && entry <= 2) << entry;
    EXPECT_EQ(engine().ActiveSceneIndex(), sceneOfEntry[at]) << "entry " << entry;
    TestTrainSceneManager* next = platform::GameObject::FindObjectOfType<TestTrainSceneManager>();
    ASSERT_TRUE(next);
    // The set's own start, 2 s after the first frame.
    ASSERT_TRUE(engine().RunUntil([&] { return next->trainPhase() == TrainSceneManager::TrainPhase::Running; }, 3.0));
    EXPECT_EQ(next->iTrainSec, 300 * BasicObject::trainingTime[at] + 300);
}

// Without a plan from the server (no entries, or the first unset or naming no training) the
// server-set button opens nothing: the trainee stays on the menu, signed in, and no set runs.
TEST_F(ServerSetOpeningTest, WithoutAPlanTheServerSetOpensNothing) {
    struct Case {
        int count;
        int firstEntry;
    };
    for (Case c : {Case{0, -1}, Case{0, 14}, Case{3, -1}, Case{3, 16}}) {
        BasicObject::bServerSetTraining = false;
        BasicObject::iServerSetTrainCount = c.count;
        BasicObject::trainingOrder[0] = c.firstEntry;
        engine().LoadSceneNow(5);
        RunFrames(1);
        auto* menu = platform::GameObject::FindObjectOfType<BasicSceneManager>();
        ASSERT_TRUE(menu);
        menu->LoadServerSetTrainScene();
        RunFor(2.0);
        EXPECT_EQ(engine().ActiveSceneIndex(), 5) << c.count << " " << c.firstEntry;
        EXPECT_FALSE(BasicObject::bServerSetTraining) << c.count << " " << c.firstEntry;
    }
}

// "Next" from the pause popup before the set's own start: the entry is skipped, so its training
// never starts in the scene being left (no recording, no band-lost dialog, no record stamped).
TEST_F(ServerSetOpeningTest, ASkippedEntryDoesNotStartWhileItsSceneIsLeft) {
    BasicObject::bEegFileUpload = true;
    info->bBandConnected = false;
    int bandLost = 0;
    BasicSceneManager::BluetoothConnectFail_evt.Subscribe([&] { ++bandLost; });
    TestTrainSceneManager* m = OpenTrainScene(kMaze);
    ASSERT_TRUE(m);
    RunFor(1.8);
    m->PauseButtonClicked();
    ASSERT_TRUE(PressIn("PausePopup", "NextServerSetButton"));
    RunFor(0.4);  // the set's start would have been due here
    EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Idle);
    EXPECT_EQ(band->startTrainCalls, 0);
    EXPECT_EQ(bandLost, 0);
    RunFor(0.2);
    EXPECT_EQ(engine().ActiveSceneIndex(), kArchery);
}

// A later entry that names no training ends the set with its complete popup; it never takes
// the trainee to the login scene.
TEST_F(ServerSetOpeningTest, ALaterEntryThatNamesNoTrainingEndsTheSet) {
    BasicObject::trainingOrder[1] = 16;
    TestTrainSceneManager* m = OpenTrainScene(kMaze);
    ASSERT_TRUE(m);
    m->NextTrainButtonClicked();
    RunFor(1.0);
    EXPECT_EQ(engine().ActiveSceneIndex(), kMaze);
    EXPECT_TRUE(Shown("ServerSetCompletePopup"));
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 0);
}
