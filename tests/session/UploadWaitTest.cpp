// The reply wait of the uploading popup against the loopback member server: its count-down
// texts, the time-out at 61 s and the 10 s longer next wait, a late success after a time-out, a
// failure reply without time-out, a reply after the scene was left, and the local thanks of a
// training without upload.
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

class UploadWaitTest : public UploadFixture {
protected:
    // Trains, stops, and runs exactly to the moment the upload goes out (TrainComplete).
    TestTrainSceneManager* TrainToRequest(int scene = kArchery) {
        TestTrainSceneManager* m = OpenTrainScene(scene);
        if (!m || !Press("StartButton")) {
            ADD_FAILURE() << "no training scene";
            return m;
        }
        RunFor(2.5);
        m->StopButtonClicked();
        EXPECT_TRUE(engine().RunUntil([m] { return m->bSendingResult; }, 1.0)) << "no reply wait";
        return m;
    }

    // The wait texts read half a second into each second, for `seconds` seconds (the clock
    // ends half a second into the last one).
    std::vector<std::string> WaitTexts(int seconds) {
        std::vector<std::string> texts;
        RunFor(0.5);
        for (int i = 0; i < seconds; ++i) {
            if (i > 0) RunFor(1.0);
            texts.push_back(UploadingText());
        }
        return texts;
    }

    static std::vector<std::string> CountDown(int from) {
        std::vector<std::string> texts;
        for (int i = from; i >= 0; --i) texts.push_back("No. 1 Uploading.." + std::to_string(i));
        return texts;
    }
};

}  // namespace

TEST_F(UploadWaitTest, TheWaitCountsDownAndTimesOutAt61SecondsThenAt71AndALateSuccessIsShown) {
    SignIn();
    BasicObject::langNum = 1;
    server->Script(MemberServer::kUploadPath, ScriptedReply::Held().Always());
    TestTrainSceneManager* m = TrainToRequest();
    ASSERT_TRUE(m);
    EXPECT_TRUE(Shown("UploadingPopup"));
    EXPECT_DOUBLE_EQ(Scale(), 1.0);

    EXPECT_EQ(WaitTexts(61), CountDown(60));  // 60 .. 0, read at 0.5 .. 60.5 s
    EXPECT_TRUE(Shown("UploadingPopup"));
    RunFor(0.75);  // 61.25 s after the request
    EXPECT_TRUE(Shown("UploadFailPopup"));
    EXPECT_FALSE(Shown("UploadingPopup"));
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
    EXPECT_EQ(m->sendTimeoutCnt, 70);
    EXPECT_TRUE(m->bSendingResult);  // a late success is still shown
    EXPECT_FALSE(m->IsCoroutineRunning("WaitSendResultResponse"));

    ASSERT_TRUE(PressIn("UploadFailPopup", "ResendButton"));
    EXPECT_TRUE(Shown("UploadingPopup"));
    EXPECT_EQ(WaitTexts(71), CountDown(70));
    RunFor(0.75);
    EXPECT_TRUE(Shown("UploadFailPopup"));
    EXPECT_EQ(m->sendTimeoutCnt, 80);

    // Both requests reached the server; now it answers both with success.
    ASSERT_TRUE(ServerGotUploads(2));
    ASSERT_TRUE(WaitFor([&] { return server->HeldCount() == 2; }));
    server->ReleaseHeld();
    ASSERT_TRUE(WaitForReplies(2));
    EXPECT_TRUE(Shown("MsgPopup1"));
    EXPECT_FALSE(Shown("UploadFailPopup"));
    EXPECT_DOUBLE_EQ(Scale(), 0.001);
    EXPECT_FALSE(m->bSendingResult);
    // The second success finds no wait and changes nothing.
    EXPECT_EQ(log.Count("UploadMsgReceived: no reply wait is running; ignored"), 1);
    // No time-out follows a shown message.
    RunFor(200);
    EXPECT_TRUE(Shown("MsgPopup1"));
    EXPECT_EQ(log.Count("WaitSendResultResponse: no reply within"), 2);
}

TEST_F(UploadWaitTest, TheWaitTextInEachLanguage) {
    server->Script(MemberServer::kUploadPath, ScriptedReply::Held().Always());
    const std::pair<int, const char*> rows[] = {
        {0, "No. 1 결과 전송 중..60"},     {1, "No. 1 Uploading..60"},
        {2, "No. 1 上传中..60"},           {3, "No. 1 伝送中..60"},
        {4, "No. 1 Отправка результатов..60"}, {-1, "No. 1 결과 전송 중..60"},
    };
    for (const auto& [lang, text] : rows) {
        BasicObject::langNum = lang;
        ASSERT_TRUE(TrainToRequest());
        EXPECT_EQ(UploadingText(), text) << lang;
    }
}

TEST_F(UploadWaitTest, AFailureReplyOpensTheFailPopupWithoutATimeOutAndTheResendSucceeds) {
    SignIn();
    server->Script(MemberServer::kUploadPath,
                   ScriptedReply::Json(R"({"error_code":"500","error_msg":"Not stored","multi_login":0})"));
    TestTrainSceneManager* m = TrainToRequest();
    ASSERT_TRUE(m);
    ASSERT_TRUE(WaitForReplies(1));
    EXPECT_TRUE(Shown("UploadFailPopup"));
    EXPECT_FALSE(m->IsCoroutineRunning("WaitSendResultResponse"));
    RunFor(120);
    EXPECT_TRUE(Shown("UploadFailPopup"));
    EXPECT_EQ(m->sendTimeoutCnt, 60);
    EXPECT_FALSE(log.Contains("WaitSendResultResponse: no reply within"));
    EXPECT_TRUE(server->Results().empty());

    // The resend: a fresh wait, and the server's own success this time.
    ASSERT_TRUE(PressIn("UploadFailPopup", "ResendButton"));
    EXPECT_EQ(UploadingText(), "No. 1 결과 전송 중..60");
    ASSERT_TRUE(WaitForReplies(2));
    EXPECT_TRUE(Shown("MsgPopup1"));
    EXPECT_EQ(server->Results().size(), 1u);
}

TEST_F(UploadWaitTest, AReplyAfterTheSceneWasLeftIsDroppedEvenInBandlessMode) {
    // Band-less mode hands every reply on: only the scene that sent the upload may take it.
    BasicObject::bTesting = true;
    server->Script(MemberServer::kUploadPath,
                   ScriptedReply::Json(R"({"error_code":"0","error_msg":"OK","game_score":99,"alert_msg":[2,0,"","Stale"]})")
                       .Hold());
    TestTrainSceneManager* m = TrainToRequest(kMaze);
    ASSERT_TRUE(m);
    ASSERT_TRUE(ServerGotUploads(1));
    m->GotoMenu();
    engine().RunFrames(1);
    ASSERT_EQ(engine().ActiveSceneIndex(), kMenu);
    TestTrainSceneManager* next = OpenTrainScene(kMaze);
    ASSERT_TRUE(next);

    server->ReleaseHeld();
    ASSERT_TRUE(WaitForReplies(1));
    EXPECT_TRUE(log.Contains("the training scene that sent the upload is gone; dropped"));
    EXPECT_FALSE(Shown("MsgPopup2"));
    EXPECT_FALSE(Shown("PopupPanel"));
    EXPECT_EQ(BasicObject::bestScores[2], 0);
}

TEST_F(UploadWaitTest, ATrainingWithoutUploadThanksAtOnceInEachLanguage) {
    const std::pair<int, const char*> rows[] = {
        {1, "Good Job"}, {2, "辛苦了"}, {3, "お疲れ様でした。"}, {4, "Хорошо поработали."}, {0, "수고하셨습니다"}, {-1, "수고하셨습니다"},
    };
    for (const auto& [lang, text] : rows) {
        SCOPED_TRACE(lang);
        BasicObject::langNum = lang;
        TestTrainSceneManager* m = OpenTrainScene(kArchery);
        ASSERT_TRUE(m);
        m->bToServerUpload = false;
        ASSERT_TRUE(Press("StartButton"));
        RunFor(2.5);
        m->StopButtonClicked();
        RunFor(0.5);
        EXPECT_TRUE(Shown("MsgPopup1"));
        EXPECT_EQ(TextIn("MsgPopup1", "TextBoard"), text);
        EXPECT_FALSE(Shown("UploadingPopup"));
        EXPECT_FALSE(m->IsCoroutineRunning("WaitSendResultResponse"));
        EXPECT_DOUBLE_EQ(Scale(), 0.001);
    }
    EXPECT_TRUE(server->Requests(MemberServer::kUploadPath).empty());
    EXPECT_FALSE(log.Contains("-----SendResult------"));
}
