// The result upload on the wire and in the member server's store: a whole training ends in one
// upload whose parts carry the training's values in their fixed order; the XV edition's centre
// code; the EEG record file part.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/BasicObject.h"
#include "member-server/MemberServer.h"
#include "server/ServerConnectManager.h"
#include "session/UploadFixture.h"

using member::MemberServer;

namespace {

// Checks the upload from both ends: the raw multipart request the member server received and the
// result it stored from it. Some tests play a training scene to its end so that the manager sends
// by itself, while others call SendResult on the client directly because just the part list
// matters. Requests pile up on the server within a test, so each send is awaited by its running
// total before the newest request is read. The fake band's fixed readings make the uploaded
// numbers predictable.
class ResultUploadTest : public UploadFixture {};

// The 37 part names in wire order. The first test compares the whole list, so a moved, renamed or
// added part fails there, and the XV test takes its size as the base count.
const std::vector<std::string> kPartNames = {
    "yn_game",      "userid",       "tra_seq",      "sdate",        "edate",        "mode",
    "tra_type",     "protocol",     "score",        "rank_score",   "game_score",   "sess_idx",
    "band",         "band_id",      "level",        "prog_level_update",            "prog_level",
    "mental",       "item",         "delta_roc_L",  "delta_roc_R",  "theta_roc_L",  "theta_roc_R",
    "alpha_roc_L",  "alpha_roc_R",  "SMR_roc_L",    "SMR_roc_R",    "LoBeta_roc_L", "LoBeta_roc_R",
    "HiBeta_roc_L", "HiBeta_roc_R", "nf_level_1",   "nf_level_2",   "nf_level_3",   "nf_level_4",
    "nf_level_5",   "yn_zolva_rank"};

// Joins n copies with nothing trimmed: "12.50," twice gives "12.50,12.50,", trailing comma
// included, which is the form the mental part has. A count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

}  // namespace

TEST_F(ResultUploadTest, AWholeTrainingEndsInOneUploadWithTheTrainingsValuesInOrder) {
    SignIn();
    BasicObject::bUseMentalState = true;
    client().bandId = "Tervalon R41-0007";
    band->curMentalState = 12.5;
    // The session index belongs to the server's account record, so it is read after signing in
    // rather than written as a literal.
    const std::string sessIdx = server->FindAccount("demo")->sessIdx;

    TestTrainSceneManager* m = OpenTrainScene(kMaze);  // scored game: best-score text
    ASSERT_TRUE(m);
    ASSERT_TRUE(Press("StartButton"));
    m->AddScore(40);
    // One item of kind 1 and two of kind 3 become "1-1,2-0,3-2,4-0" below: kinds that were not
    // collected are still listed, with a zero.
    info->AddItem(1);
    info->AddItem(3);
    info->AddItem(3);
    RunFor(150);
    // RunFor does not move the date and time, so the five minutes between sdate and edate come
    // from this call alone.
    AdvanceWallClock(300);  // the training ends five minutes after it began
    RunFor(150.6);          // 300 s of training, then TrainComplete and the upload
    ASSERT_TRUE(ServerGotUploads(1));
    ASSERT_TRUE(WaitFor([] { return Shown("MsgPopup1"); })) << "no message popup";

    const auto results = server->Results();
    ASSERT_EQ(results.size(), 1u);
    const auto& r = results[0];
    std::vector<std::string> names;
    for (const auto& f : r.fields) names.push_back(f.name);
    EXPECT_EQ(names, kPartNames);
    // The mental part has 300 entries while the score covers 299 ticks: the end step fixes the
    // score inside tick 300, and that tick still records its mental state. A score of 2.5 counts
    // toward level 2, hence 300 there and zero in the other levels.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"yn_game", "y"},
        {"userid", "demo"},
        {"tra_seq", "demo20250303141009"},
        {"sdate", "2025-03-03 14:05:09"},
        {"edate", "2025-03-03 14:10:09"},
        {"mode", "VEK-Test_EEG"},
        {"tra_type", "2"},
        {"protocol", "2"},
        {"score", "747.50"},      // ticks 1 to 299 of 2.5 before the end step
        {"rank_score", "25.00"},  // the band's percent score of 747.5 over 299 s
        {"game_score", "40"},
        {"sess_idx", sessIdx},
        {"band", "r41"},
        {"band_id", "Tervalon R41-0007"},
        {"level", "1"},
        {"prog_level_update", "N"},
        {"prog_level", "0"},
        {"mental", Repeat("12.50,", 300)},
        {"item", "1-1,2-0,3-2,4-0"},
        {"delta_roc_L", "1,000.25"},
        {"delta_roc_R", "2,000.25"},
        {"theta_roc_L", "1,001.25"},
        {"theta_roc_R", "2,001.25"},
        {"alpha_roc_L", "1,011.25"},
        {"alpha_roc_R", "2,011.25"},
        {"SMR_roc_L", "1,004.25"},
        {"SMR_roc_R", "2,004.25"},
        {"LoBeta_roc_L", "1,005.25"},
        {"LoBeta_roc_R", "2,005.25"},
        {"HiBeta_roc_L", "1,007.25"},
        {"HiBeta_roc_R", "2,007.25"},
        {"nf_level_1", "0"},
        {"nf_level_2", "300"},
        {"nf_level_3", "0"},
        {"nf_level_4", "0"},
        {"nf_level_5", "0"},
        {"yn_zolva_rank", "y"},
    };
    // Looks the values up by name; their order on the wire is already settled by the name list
    // compared above.
    for (const auto& [name, value] : expected) EXPECT_EQ(r.Value(name), value) << name;
    for (const auto& f : r.fields) EXPECT_FALSE(f.isFile) << f.name;
    EXPECT_EQ(r.sessIdx, sessIdx);
    // The experience is the whole part of the score: 747.50 gives 747, where rounding would give
    // 748.
    EXPECT_EQ(r.experience, 747);
    EXPECT_TRUE(server->Requests(MemberServer::kUploadPath)[0].multipart);

    // The server's own reply: success without alert, and the new best score of the maze.
    EXPECT_EQ(TextIn("MsgPopup1", "TextBoard"), "");
    // The message popup holds the clock, so the 120 s run below amounts to about 0.12 s of game
    // time.
    EXPECT_DOUBLE_EQ(Scale(), 0.001);
    EXPECT_EQ(BasicObject::bestScores[2], 40);

    // Nothing more goes out, however long the popup stays.
    RunFor(120);
    EXPECT_EQ(server->Requests(MemberServer::kUploadPath).size(), 1u);
    EXPECT_EQ(server->Results().size(), 1u);
    // The log line is counted as well, so a second send that never reached the server would also
    // show.
    EXPECT_EQ(log.Count("-----SendResult------"), 1);
}

TEST_F(ResultUploadTest, WithoutMentalStatesTheMentalPartIsEmpty) {
    SignIn();
    BasicObject::bUseMentalState = false;
    TrainToUpload(kArchery);
    ASSERT_TRUE(ServerGotUploads(1));
    const auto request = server->Requests(MemberServer::kUploadPath)[0];
    // The part has to be present even with nothing in it, so its presence is asserted apart from
    // its value.
    ASSERT_TRUE(request.Find("mental"));
    EXPECT_EQ(request.Value("mental"), "");
    EXPECT_EQ(request.Value("yn_game"), "n");  // no best-score text in this scene
    EXPECT_EQ(request.Value("band_id"), "");   // no band connected through the band scene
}

// Calls SendResult without a training or a sign-in, since the edition changes the part list and
// not how a training ends.
TEST_F(ResultUploadTest, TheXvEditionSendsItsCentreCodeFirst) {
    BasicObject::bXvVersion = true;
    BasicObject::userId = "demo";
    client().centerCodeStr = "1000";
    ASSERT_TRUE(client().SendResult(0, "y"));
    ASSERT_TRUE(ServerGotUploads(1));
    const auto names = server->Requests(MemberServer::kUploadPath)[0].Names();
    // Guards the two index reads below, which would run past the end of a shorter list.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "center_code");
    EXPECT_EQ(names[1], "yn_game");
    EXPECT_EQ(server->Requests(MemberServer::kUploadPath)[0].Value("center_code"), "1000");
    // The centre code is added to the usual parts and replaces none of them: 37 + 1 = 38.
    EXPECT_EQ(names.size(), kPartNames.size() + 1);
}

TEST_F(ResultUploadTest, TheRecordFileGoesWithTheFirstUploadStepOnlyWhenRecordingIsOn) {
    BasicObject::userId = "demo";
    // Starting and stopping the record gives it its file path and name without playing a scene; no
    // band writes the file here, so the test creates it at that path.
    info->StartTrain("VEK-Test", 0);
    info->StopTrain();
    std::filesystem::create_directories(TrainInfo::RecordFolder());
    // The explicit length of 9 keeps the zero byte in the middle and what follows it; built from
    // the literal alone, the string would end after four characters. It shows that the content is
    // sent by length and not as a C string.
    const std::string bytes = std::string("QUJD\0RA==", 9);
    std::ofstream(info->filePath, std::ios::binary) << bytes;

    // Both conditions are needed for the file part: send order 1 and the upload switch on. The
    // other rows each break one of them.
    struct Case {
        int sendOrder;
        bool eegUpload;
        bool expectFile;
    } cases[] = {{1, true, true}, {0, true, false}, {1, false, false}, {2, true, false}};
    std::size_t sent = 0;
    for (const Case& c : cases) {
        BasicObject::bEegFileUpload = c.eegUpload;
        ASSERT_TRUE(client().SendResult(c.sendOrder, "n"));
        // The total grows by one with each send, so back() below is the request of this row and
        // not an earlier one.
        ASSERT_TRUE(ServerGotUploads(++sent));
        const auto request = server->Requests(MemberServer::kUploadPath).back();
        const auto* file = request.Find("t_file");
        ASSERT_EQ(file != nullptr, c.expectFile) << c.sendOrder << " " << c.eegUpload;
        if (!file) {
            // Without a file the list ends with its usual last part, so no empty file part is left
            // behind.
            EXPECT_EQ(request.Names().back(), "yn_zolva_rank");
            continue;
        }
        EXPECT_EQ(request.Names().back(), "t_file");
        EXPECT_TRUE(file->isFile);
        // The name is made of the user id, the training name and the start time: 14:05:09 on
        // 2025-03-03 becomes 20250303140509.
        EXPECT_EQ(file->fileName, "demo_VEK-Test_20250303140509.kvd");
        EXPECT_EQ(file->contentType, "application/octet-stream");
        EXPECT_EQ(file->value, bytes);
    }

    // A missing file, or a path that leaves the record folder, is never attached.
    BasicObject::bEegFileUpload = true;
    // Order 1 with the switch on would attach the file, so its absence from the disk is what is
    // tested. The result itself must still arrive, only without t_file.
    std::filesystem::remove(info->filePath);
    ASSERT_TRUE(client().SendResult(1, "n"));
    ASSERT_TRUE(ServerGotUploads(++sent));
    EXPECT_FALSE(server->Requests(MemberServer::kUploadPath).back().Find("t_file"));
    EXPECT_TRUE(log.Contains("no record file to attach"));

    const std::string outside = (dataDir / "secret.txt").string();
    std::ofstream(outside) << "not a record";
    // This file exists and can be read, so its place outside the record folder is the one reason
    // left for not sending it.
    info->filePath = outside;
    info->fileName = "secret.txt";
    ASSERT_TRUE(client().SendResult(1, "n"));
    ASSERT_TRUE(ServerGotUploads(++sent));
    EXPECT_FALSE(server->Requests(MemberServer::kUploadPath).back().Find("t_file"));
    EXPECT_TRUE(log.Contains("not in the record folder"));
}

// The popup is checked without waiting: being offline is noticed before any request starts, so no
// reply is awaited.
TEST_F(ResultUploadTest, OfflineNothingIsSentAndTheFailPopupOpensAtOnce) {
    SignIn();
    android->SetReachable(false);
    TestTrainSceneManager* m = TrainToUpload(kArchery);
    EXPECT_TRUE(Shown("UploadFailPopup"));
    // With the response routine stopped and the sending flag clear, nothing is left over that
    // could get in the way of the resend below.
    EXPECT_FALSE(m->IsCoroutineRunning("WaitSendResultResponse"));
    EXPECT_FALSE(m->bSendingResult);
    EXPECT_TRUE(server->Requests(MemberServer::kUploadPath).empty());
    // Back online, the resend uploads.
    android->SetReachable(true);
    ASSERT_TRUE(PressIn("UploadFailPopup", "ResendButton"));
    ASSERT_TRUE(ServerGotUploads(1));
    ASSERT_TRUE(WaitFor([] { return Shown("MsgPopup1"); }));
}
