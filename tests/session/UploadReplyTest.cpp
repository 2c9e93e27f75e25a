// Upload replies from the loopback member server and what the training scene makes of them:
// which message popup opens with what, the fail and multi-login popups, replies that reach no
// scene, the best score of the scored games, and the buttons of the message popup.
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

// Drives a training scene through an upload, has the loopback server answer with a scripted or its
// own reply, and checks what the scene shows, stores and leaves running. A test scripts the reply
// first, because the upload goes out while the training helper is still running the scene. The
// helper then waits until the log shows the reply as handled, and only after that are popups, time
// scale and scores read. The log and the static fields of BasicObject outlive a single training,
// so loops compare reply counts with a baseline and reset scores themselves.
class UploadReplyTest : public UploadFixture {
protected:
    // Scripts the answer to one upload; a reply meant for several needs Always(), as in the last
    // test.
    void ScriptUpload(const std::string& body) { server->Script(MemberServer::kUploadPath, ScriptedReply::Json(body)); }

    // Trains in the scene and waits until the upload's reply has been handled.
    TestTrainSceneManager* TrainAndTakeReply(int scene = kArchery) {
        // Counted before the training starts, since the log keeps the replies of earlier rows and
        // this one may already be handled when TrainToUpload returns.
        const int before = RepliesHandled();
        TestTrainSceneManager* m = TrainToUpload(scene);
        EXPECT_TRUE(WaitForReplies(before + 1)) << "no reply";
        return m;
    }
};

// The first three values double as indexes into kMsgPopups, so they must stay first and in this
// order: Popup2 is 1 and picks "MsgPopup2".
enum class Outcome { Popup1, Popup2, Popup3, Fail, MultiLogin, NoScene };

const char* const kMsgPopups[] = {"MsgPopup1", "MsgPopup2", "MsgPopup3"};

}  // namespace

TEST_F(UploadReplyTest, EachReplyReachesTheScreenItStandsFor) {
    struct Row {
        const char* what;
        const char* body;
        Outcome outcome;
        const char* text = "";
        bool linkRow = false;
        bool reportButton = true;
    } rows[] = {
        {"alert for popup 2, type -1", R"({"error_code":"0","error_msg":"OK","multi_login":0,"alert_msg":[2,-1,"","Server notice"]})",
         Outcome::Popup2, "Server notice", false, false},
        {"success without alert", R"({"error_code":"0","error_msg":"OK","multi_login":0})", Outcome::Popup1, ""},
        {"numbers and texts swapped", R"({"error_code":0,"error_msg":"OK","alert_msg":["3","0","https://www.example.org/a","Visit"]})",
         Outcome::Popup3, "Visit", true},
        {"error_msg in other letter case", R"({"error_code":"0","error_msg":"ok","multi_login":0})", Outcome::Fail},
        {"error code", R"({"error_code":"500","error_msg":"Not stored","multi_login":0})", Outcome::Fail},
        {"failure with a broken alert", R"({"error_code":"1","error_msg":"OK","alert_msg":"x"})", Outcome::Fail},
        {"multi_login 1", R"({"error_code":"0","error_msg":"OK","multi_login":1})", Outcome::MultiLogin},
        {"multi_login as text", R"({"error_code":"0","error_msg":"OK","multi_login":"1"})", Outcome::NoScene},
        {"alert of three elements", R"({"error_code":"0","error_msg":"OK","alert_msg":[1,0,""]})", Outcome::NoScene},
        {"alert without a number", R"({"error_code":"0","error_msg":"OK","alert_msg":["one",0,"","x"]})", Outcome::NoScene},
        {"not JSON", R"({"error_code":"0","error_msg":)", Outcome::NoScene},
        {"not an object", R"(["0","OK"])", Outcome::NoScene},
        {"popup 7", R"({"error_code":"0","error_msg":"OK","alert_msg":[7,0,"","Seven"]})", Outcome::Popup1, "Seven"},
        {"popup 0", R"({"error_code":"0","error_msg":"OK","alert_msg":[0,0,"","Zero"]})", Outcome::Popup1, "Zero"},
        {"link of blanks", R"({"error_code":"0","error_msg":"OK","alert_msg":[1,0,"   ","Blank link"]})", Outcome::Popup1,
         "Blank link"},
        {"link of another scheme", R"({"error_code":"0","error_msg":"OK","alert_msg":[2,0,"file:///etc/passwd","Script"]})",
         Outcome::Popup2, "Script"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptUpload(row.body);
        TestTrainSceneManager* m = TrainAndTakeReply();
        ASSERT_TRUE(m);
        const bool popup = row.outcome == Outcome::Popup1 || row.outcome == Outcome::Popup2 || row.outcome == Outcome::Popup3;
        // Checks all three popups, so a second one opened by mistake fails too. Popup numbers
        // outside 1 to 3, such as 7 and 0, are expected in the first.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(kMsgPopups[i]), popup && static_cast<int>(row.outcome) == i) << i;
        EXPECT_EQ(Shown("UploadFailPopup"), row.outcome == Outcome::Fail);
        EXPECT_EQ(Shown("MultiLoginPopup"), row.outcome == Outcome::MultiLogin);
        // A reply that cannot be read still counts as handled in the log, yet the scene keeps
        // showing the upload as under way.
        EXPECT_EQ(Shown("UploadingPopup"), row.outcome == Outcome::NoScene);
        // Only a reply that reached no scene leaves the wait running (its time-out takes over).
        EXPECT_EQ(m->IsCoroutineRunning("WaitSendResultResponse"), row.outcome == Outcome::NoScene);
        if (popup) {
            const char* name = kMsgPopups[static_cast<int>(row.outcome)];
            EXPECT_EQ(TextIn(name, "TextBoard"), row.text);
            // Exactly one of the two button rows shows; a blank link or one with a file: scheme
            // falls back to ButtonNorm.
            EXPECT_EQ(Shown(In(name, "ButtonLink")), row.linkRow);
            EXPECT_EQ(Shown(In(name, "ButtonNorm")), !row.linkRow);
            EXPECT_EQ(Shown(In(name, "TrainReportButton")), row.reportButton);
            EXPECT_FALSE(Shown(In(name, "NextServerSetButton")));
            EXPECT_FALSE(Shown(In(name, "ServerSetCompleteButton")));
            EXPECT_FALSE(Shown(In(name, "AutoStartCancelButton")));
            EXPECT_DOUBLE_EQ(Scale(), 0.001);
            // The message has ended the reply wait, so no time-out can open the fail popup over
            // it.
            EXPECT_FALSE(m->bSendingResult);
        } else if (row.outcome == Outcome::MultiLogin) {
            EXPECT_DOUBLE_EQ(Scale(), 0.001);
        } else {
            EXPECT_DOUBLE_EQ(Scale(), 1.0);
        }
    }
}

TEST_F(UploadReplyTest, TheRealServerSaysMultiLoginForAnOldSessionAndItsButtonQuits) {
    // Nothing is scripted here, so the server judges the upload itself and needs a session to
    // compare with.
    SignIn();
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(Press("StartButton"));
    RunFor(2.5);
    // Changed between start and stop, so the training begins normally and only its upload carries
    // the outdated session.
    info->sessIdx = "an-earlier-session";  // signed in elsewhere since
    m->StopButtonClicked();
    RunFor(0.6);
    ASSERT_TRUE(WaitFor([] { return Shown("MultiLoginPopup"); }));
    // The refused upload must not have been stored.
    EXPECT_TRUE(server->Results().empty());
    EXPECT_DOUBLE_EQ(Scale(), 0.001);
    // A later reply never covers it.
    EXPECT_FALSE(m->bSendingResult);
    ASSERT_TRUE(PressIn("MultiLoginPopup", "ExitButton"));
    EXPECT_TRUE(engine().QuitRequested());
}

TEST_F(UploadReplyTest, TheBestScoreOfTheReplyIsKeptForTheScoredGamesOnly) {
    // SetUp registers no scene 6, so it is added here with a best-score text like the maze.
    RegisterTrainScene(6, {.bestScoreText = true});
    struct Row {
        int scene;
        // Expected content of all five slots: scene 6 writes slot 0 and the maze slot 2, while the
        // other two scenes leave every slot at 0 although their reply carries 345 as well.
        std::array<int, 5> best;
    } rows[] = {
        {6, {345, 0, 0, 0, 0}},
        {kMaze, {0, 0, 345, 0, 0}},
        {kArchery, {0, 0, 0, 0, 0}},
        {kMovie, {0, 0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene);
        // The scores are static; without the reset, the 345 of scene 6 would still sit in slot 0
        // during the maze row.
        BasicObject::bestScores = {0, 0, 0, 0, 0};
        ScriptUpload(R"({"error_code":"0","error_msg":"OK","multi_login":0,"game_score":345})");
        TrainAndTakeReply(row.scene);
        EXPECT_EQ(BasicObject::bestScores, row.best);
        EXPECT_TRUE(Shown("MsgPopup1"));
    }
    // Also from a failure reply; a malformed or negative score is not kept.
    const std::pair<const char*, int> replies[] = {
        {R"({"error_code":"9","error_msg":"","game_score":"77"})", 77},
        {R"({"error_code":"0","error_msg":"OK","game_score":"lots"})", 0},
        {R"({"error_code":"0","error_msg":"OK","game_score":-5})", 0},
    };
    for (const auto& [body, best] : replies) {
        SCOPED_TRACE(body);
        BasicObject::bestScores = {0, 0, 0, 0, 0};
        ScriptUpload(body);
        // The maze is a scored game, so a 0 in its slot 2 means the value was rejected, not that
        // the scene keeps no score.
        TrainAndTakeReply(kMaze);
        EXPECT_EQ(BasicObject::bestScores[2], best);
    }
}

TEST_F(UploadReplyTest, TheMessageButtonsOpenTheMenuTheReportTheLinkOrQuit) {
    // OK of an ordinary message: the menu.
    ScriptUpload(R"({"error_code":"0","error_msg":"OK","alert_msg":[1,0,"","Well done"]})");
    TrainAndTakeReply();
    ASSERT_TRUE(PressIn("MsgPopup1", "MsgOkButton"));
    // The scene change asked for by the button takes effect in the next frame.
    engine().RunFrames(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), kMenu);
    // The popup had slowed time to 0.001; the menu must get normal speed back.
    EXPECT_DOUBLE_EQ(Scale(), 1.0);

    // The report button: the training report.
    ScriptUpload(R"({"error_code":"0","error_msg":"OK","alert_msg":[3,0,"","Report"]})");
    TrainAndTakeReply();
    ASSERT_TRUE(PressIn("MsgPopup3", "TrainReportButton"));
    engine().RunFrames(1);
    EXPECT_EQ(engine().ActiveSceneIndex(), 3);

    // The link row: its link button opens the trimmed link and the popup stays; its OK quits
    // for a message of type -1.
    ScriptUpload(R"({"error_code":"0","error_msg":"OK","alert_msg":[2,-1," https://www.example.org/news ","News"]})");
    TrainAndTakeReply();
    // Searched from ButtonLink downwards, so that the button pressed belongs to the link row and
    // not to ButtonNorm.
    ASSERT_TRUE(PressObj(BasicObject::getChildObject(In("MsgPopup2", "ButtonLink"), "MsgLinkButton")));
    EXPECT_EQ(host->OpenedUrls(), (std::vector<std::string>{"https://www.example.org/news"}));
    EXPECT_TRUE(Shown("MsgPopup2"));
    // Checked before OK is pressed, which ties the quit below to that button alone.
    EXPECT_FALSE(engine().QuitRequested());
    ASSERT_TRUE(PressObj(BasicObject::getChildObject(In("MsgPopup2", "ButtonLink"), "MsgOkButton")));
    EXPECT_TRUE(engine().QuitRequested());
}

TEST_F(UploadReplyTest, AButtonCarriesItsActionOnceHoweverOftenThePopupIsFilled) {
    // In band-less mode every reply is handled: the same popup is filled three times.
    BasicObject::bTesting = true;
    server->Script(MemberServer::kUploadPath,
                   ScriptedReply::Json(R"({"error_code":"0","error_msg":"OK","alert_msg":[1,0,"https://www.example.org/","Hi"]})")
                       .Always());
    TestTrainSceneManager* m = TrainAndTakeReply();
    ASSERT_TRUE(m);
    for (int i = 0; i < 2; ++i) {
        const int before = RepliesHandled();
        // Sends again from the same scene; another TrainAndTakeReply would load a new scene with
        // fresh buttons and prove nothing about refilling.
        m->TrySendResult();
        ASSERT_TRUE(WaitForReplies(before + 1));
    }
    ASSERT_TRUE(Shown("MsgPopup1"));
    // Proves the three fills took place; if each had added its own action, one press would open
    // three links.
    EXPECT_EQ(log.Count("UploadMsgReceived : 0"), 3);
    ASSERT_TRUE(PressObj(BasicObject::getChildObject(In("MsgPopup1", "ButtonLink"), "MsgLinkButton")));
    EXPECT_EQ(host->OpenedUrls().size(), 1u);
}
