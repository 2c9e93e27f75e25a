// The server-set auto-start of the message popup: the next training opens 11 real seconds after
// the popup appeared while the popup holds the clock (one second with the count as it stands,
// then 10 .. 1), its cancel, a hidden popup ending it, the last entry, and the server set moving
// on only once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BasicObject.h"
#include "member-server/MemberServer.h"
#include "member-server/ScriptedReply.h"
#include "session/UploadFixture.h"

using member::MemberServer;
using member::ScriptedReply;

namespace {

class AutoStartTest : public UploadFixture {
protected:
    void SetUp() override {
        UploadFixture::SetUp();
        if (HasFatalFailure()) return;
        // A set of two: the maze (training 14), then the archery (training 8).
        BasicObject::bServerSetTraining = true;
        BasicObject::trainingOrder[0] = 14;
        BasicObject::trainingOrder[1] = 8;
        BasicObject::trainingTime[0] = 0;
        BasicObject::trainingTime[1] = 0;
        BasicObject::iServerSetTrainCount = 2;
        BasicObject::curServerSetTrainingOrder = 0;
        server->Script(MemberServer::kUploadPath,
                       ScriptedReply::Json(R"({"error_code":"0","error_msg":"OK","multi_login":0})").Always());
    }

    // The set's training starts by itself, is stopped, uploads, and its message popup opens;
    // returns with the clock at the moment the popup opened.
    TestTrainSceneManager* ToMessagePopup(int scene = kMaze) {
        TestTrainSceneManager* m = OpenTrainScene(scene);
        if (!m) {
            ADD_FAILURE() << "no training scene";
            return m;
        }
        RunFor(2.5);  // the server set's own start, 2 s after the first frame
        EXPECT_EQ(m->trainPhase(), TrainSceneManager::TrainPhase::Running);
        const int before = RepliesHandled();
        m->StopButtonClicked();
        RunFor(0.6);
        EXPECT_TRUE(WaitForReplies(before + 1));
        EXPECT_TRUE(Shown("MsgPopup1"));
        return m;
    }
    static std::string Count() { return TextIn("MsgPopup1", "AutoStartCnt"); }
};

}  // namespace

TEST_F(AutoStartTest, TheNextTrainingOpensElevenRealSecondsLaterWhileTheClockIsHeld) {
    ASSERT_TRUE(ToMessagePopup());
    EXPECT_DOUBLE_EQ(Scale(), 0.001);
    EXPECT_TRUE(Shown(In("MsgPopup1", "NextServerSetButton")));
    EXPECT_TRUE(Shown(In("MsgPopup1", "AutoStartCancelButton")));
    platform::GameObject* ok = In("ButtonNorm", "MsgOkButton");
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->GetChild(0)->activeSelf());  // the face outside a server set
    EXPECT_TRUE(ok->GetChild(1)->activeSelf());   // the face inside one

    std::vector<std::string> counts;
    RunFor(0.5);
    for (int i = 0; i < 11; ++i) {
        if (i > 0) RunFor(1.0);
        counts.push_back(Count());
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_DOUBLE_EQ(Scale(), 0.001);
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 0);
    EXPECT_TRUE(Shown(In("MsgPopup1", "Spinner")));

    RunFor(0.7);  // 11.2 s: the set moves on through the loading popup
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 1);
    EXPECT_TRUE(Shown("LoadingPopup"));
    ASSERT_TRUE(In("MsgPopup1", "Spinner"));
    EXPECT_FALSE(In("MsgPopup1", "Spinner")->activeSelf());
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    RunFor(1.0);
    EXPECT_EQ(engine().ActiveSceneIndex(), kArchery);
}

TEST_F(AutoStartTest, CancelHidesTheCountdownAndTheNextButtonStillWorks) {
    ASSERT_TRUE(ToMessagePopup());
    RunFor(3.5);
    EXPECT_EQ(Count(), "8");
    ASSERT_TRUE(PressIn("MsgPopup1", "AutoStartCancelButton"));
    EXPECT_FALSE(Shown(In("MsgPopup1", "AutoStartCancelButton")));
    RunFor(30);
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 0);
    EXPECT_EQ(engine().ActiveSceneIndex(), kMaze);
    EXPECT_TRUE(Shown("MsgPopup1"));
    ASSERT_TRUE(PressIn("MsgPopup1", "NextServerSetButton"));
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 1);
    RunFor(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), kArchery);
}

TEST_F(AutoStartTest, AnotherPopupOverTheMessageEndsTheCountdown) {
    TestTrainSceneManager* m = ToMessagePopup();
    ASSERT_TRUE(m);
    RunFor(3.5);
    m->PauseButtonClicked();
    EXPECT_TRUE(Shown("PausePopup"));
    EXPECT_FALSE(Shown("MsgPopup1"));
    RunFor(30);
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 0);
    EXPECT_EQ(engine().ActiveSceneIndex(), kMaze);
}

// The message popup of a set also offers to finish the set for today: the complete popup opens
// holding the clock, the countdown ends, and its exit leads to the menu.
TEST_F(AutoStartTest, TheFinishButtonEndsTheSetWithItsCompletePopup) {
    ASSERT_TRUE(ToMessagePopup());
    RunFor(3.5);
    ASSERT_TRUE(Shown(In("MsgPopup1", "ServerSetCompleteButton")));
    ASSERT_TRUE(PressIn("MsgPopup1", "ServerSetCompleteButton"));
    EXPECT_TRUE(Shown("ServerSetCompletePopup"));
    EXPECT_FALSE(Shown("MsgPopup1"));
    EXPECT_DOUBLE_EQ(Scale(), 0.001);
    RunFor(30);
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 0);
    EXPECT_EQ(engine().ActiveSceneIndex(), kMaze);
    ASSERT_TRUE(PressIn("ServerSetCompletePopup", "ExitButton"));
    engine().RunFrames(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), kMenu);
}

TEST_F(AutoStartTest, AfterTheLastEntryTheCountdownEndsInTheCompletePopup) {
    BasicObject::curServerSetTrainingOrder = 1;
    RegisterTrainScene(kArchery);
    ASSERT_TRUE(ToMessagePopup(kArchery));
    RunFor(11.5);
    EXPECT_TRUE(Shown("ServerSetCompletePopup"));
    EXPECT_FALSE(Shown("MsgPopup1"));
    EXPECT_EQ(engine().ActiveSceneIndex(), kArchery);
    ASSERT_TRUE(PressIn("ServerSetCompletePopup", "ExitButton"));
    engine().RunFrames(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), kMenu);
}

TEST_F(AutoStartTest, TheNextButtonAfterTheCountdownLandedDoesNotMoveTheSetAgain) {
    // A scene whose loading popup is missing: nothing hides the message popup while the next
    // training loads, so its next button can still be pressed.
    engine().RegisterScene(kMaze, "MazeWithoutLoading", [] {
        auto parts = TrainSceneAsset::Build({.bestScoreText = true});
        BasicObject::getChildObject(parts.popupPanel, "LoadingPopup")->name = "SomethingElse";
        TrainSceneAsset::AddManager<TestTrainSceneManager>(parts);
    });
    BasicObject::iServerSetTrainCount = 3;
    BasicObject::trainingOrder[2] = 12;
    ASSERT_TRUE(ToMessagePopup());
    RunFor(11.2);  // landed: the set moves on to entry 1
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 1);
    ASSERT_TRUE(Shown("MsgPopup1"));
    ASSERT_TRUE(PressIn("MsgPopup1", "NextServerSetButton"));
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 1);
    RunFor(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), kArchery);
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 1);
}

TEST_F(AutoStartTest, ASecondFillingStartsTheCountdownOverAndTheSetMovesOnOnce) {
    BasicObject::bTesting = true;  // band-less: the second reply is handled too
    TestTrainSceneManager* m = ToMessagePopup();
    ASSERT_TRUE(m);
    RunFor(5.5);
    EXPECT_EQ(Count(), "6");
    const int before = RepliesHandled();
    m->TrySendResult();
    ASSERT_TRUE(WaitForReplies(before + 1));
    ASSERT_TRUE(Shown("MsgPopup1"));
    RunFor(0.5);
    EXPECT_EQ(Count(), "6");  // the count as it stands, for the first second of the new run
    RunFor(1.0);
    EXPECT_EQ(Count(), "10");
    RunFor(9.0);
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 0);
    RunFor(1.0);
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 1);
    RunFor(1.0);
    EXPECT_EQ(engine().ActiveSceneIndex(), kArchery);
    EXPECT_EQ(BasicObject::curServerSetTrainingOrder, 1);
}
