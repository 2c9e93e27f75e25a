// Whole journeys of the app program as a trainee makes them: the program runs scripted against
// a member server on loopback, and the test reads back what the server stored, the record file
// and the settings database.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/CryptManager.h"
#include "e2e/AppJourneyFixture.h"
#include "support/RecordFileReader.h"
#include "platform/json/Json.h"

namespace fs = std::filesystem;
using e2e::kRecordKey;
using e2e::kToMenu;
using e2e::SettingsRows;

namespace {

TEST_F(AppJourneyTest, SignInConnectTrainAndUpload) {
    ASSERT_TRUE(server->SeedDemoAccount());
    std::string script = std::string(kToMenu) +
                         "press Archery\n"  // training number 8
                         "waitfor scene 15\n"
                         "waitfor <0:5 min>\n"
                         "press Start\n"  // five minutes
                         "wait 302\n";
    ASSERT_EQ(RunApp(script), 0) << output;

    // The server stored exactly one result, with the training's values.
    auto results = server->Results();
    ASSERT_EQ(results.size(), 1u) << output;
    const auto& r = results[0];
    EXPECT_EQ(r.userid, "demo");
    EXPECT_EQ(r.Value("mode"), "VEK-Archery_EEG");
    EXPECT_EQ(r.Value("tra_type"), "2");
    EXPECT_EQ(r.Value("band"), "r41");
    EXPECT_EQ(r.Value("band_id"), "Tervalon R41-0001");
    EXPECT_EQ(r.Value("protocol"), "2");
    EXPECT_TRUE(std::regex_match(r.Value("score"), std::regex("[0-9,]+\\.[0-9]{2}"))) << r.Value("score");
    EXPECT_EQ(r.Value("tra_seq").rfind("demo", 0), 0u);
    EXPECT_NE(output.find("server answered:"), std::string::npos);

    // The record file deciphers with the key into the seven fields, one block per second.
    auto files = RecordFiles();
    ASSERT_EQ(files.size(), 1u) << output;
    EXPECT_EQ(fs::path(files[0]).parent_path(), root / "data" / "ExecData");
    std::string problem;
    const auto record = RecordFileReader::ReadFile(files[0], kRecordKey, &problem);
    ASSERT_TRUE(record) << problem;
    EXPECT_EQ(record->channelNumber, "Channel Number: 2");
    EXPECT_EQ(record->samplingRate, "Sample Per Line: 250");
    const auto blocks = static_cast<long long>(record->blocks.size());
    EXPECT_GE(blocks, 299);
    EXPECT_LE(blocks, 301);
    EXPECT_EQ(record->TotalSampleCount(), blocks * 250);
    // Every block holds 250 samples per channel, numbered on from the block before.
    for (std::size_t i = 0; i < record->blocks.size(); ++i) {
        const auto& block = record->blocks[i];
        EXPECT_EQ(block.ch1.size(), 250u);
        EXPECT_EQ(block.ch2.size(), 250u);
        EXPECT_EQ(block.pointA, static_cast<long long>(250 * i));
        EXPECT_EQ(block.pointB, block.pointA);
    }

    // The settings database remembers the id and the band, never the password.
    auto db = root / "data" / "ProgramData.info";
    auto rows = SettingsRows(db, "");
    auto userRows = SettingsRows(db, "demo");
    rows.insert(rows.end(), userRows.begin(), userRows.end());
    bool savedId = false, bandName = false;
    for (auto& row : rows) {
        savedId |= row == "SavedId=demo";
        bandName |= row == "BluetoothName=Tervalon R41-0001";
    }
    EXPECT_TRUE(savedId);
    EXPECT_TRUE(bandName);
    std::ifstream raw(db, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("demo1234"), std::string::npos);
}

TEST_F(AppJourneyTest, ServerSetOfTwoEntriesRunsThroughTheAutoStart) {
    member::Account a = member::MemberServer::DemoAccount();
    a.serverSet = "8-0|8-0";  // archery twice, five minutes each
    a.smrlb = 0;
    ASSERT_TRUE(server->AddAccount(a));
    std::string script = std::string(kToMenu) +
                         "press Server set\n"
                         "waitfor scene 15\n"
                         "wait 330\n"  // first training, its upload and the 11-second auto-start
                         "waitfor scene 15\n"
                         "wait 330\n";
    ASSERT_EQ(RunApp(script), 0) << output;
    auto results = server->Results();
    ASSERT_EQ(results.size(), 2u) << output;
    EXPECT_NE(results[0].Value("tra_seq"), results[1].Value("tra_seq"));
    EXPECT_EQ(RecordFiles().size(), 2u);
    EXPECT_NE(output.find("Today's trainings are complete"), std::string::npos) << output.substr(output.size() - 2000);
}

}  // namespace

// The screen the program shows first, before any command, already carries the login texts, and
// every command's result is on screen before the next command runs.
TEST_F(AppJourneyTest, EveryScreenIsShownWithItsTextsAndAfterEachCommand) {
    ASSERT_EQ(RunApp("1 demo\n2 demo1234\n"), 0) << output;
    const auto firstCommand = output.find("> 1 demo");
    ASSERT_NE(firstCommand, std::string::npos) << output;
    const std::string first = output.substr(0, firstCommand);
    EXPECT_NE(first.find("== scene 0 (Login) =="), std::string::npos) << first;
    EXPECT_NE(first.find("IdInputField"), std::string::npos) << first;
    EXPECT_GE(std::count(first.begin(), first.end(), '\n'), 14) << first;  // the labels, not just the controls

    const auto afterPassword = output.find("> 2 ********");  // the password is not echoed
    ASSERT_NE(afterPassword, std::string::npos) << output;
    EXPECT_NE(output.find("PasswordInputField: \"********\"", afterPassword), std::string::npos) << output;
}

// In the Stroop task the ink is the question, so the screen names the colour of the word.
TEST_F(AppJourneyTest, TheStroopWordIsShownWithTheColourOfItsInk) {
    ASSERT_TRUE(server->SeedDemoAccount());
    ASSERT_EQ(RunApp(std::string(kToMenu) + "press Stroop\nwaitfor scene 30 (Stroop)\npress Start\nwait 4\nshow\n"), 0)
        << output;
    const std::regex word("\\n  (빨강|노랑|파랑|초록)  \\(in (red|yellow|blue|green)\\)\\n");
    EXPECT_TRUE(std::regex_search(output, word)) << output.substr(output.size() > 2000 ? output.size() - 2000 : 0);
}

// A game played by touch lists where its pieces are and where they can be let go, in the
// pixels the tap and drag commands take.
TEST_F(AppJourneyTest, TheTangramScreenListsItsPiecesAndDropZones) {
    ASSERT_TRUE(server->SeedDemoAccount());
    ASSERT_EQ(RunApp(std::string(kToMenu) + "press Tangram\nwaitfor scene 60 (Tangram)\npress Start\nwait 3\nshow\n"), 0)
        << output;
    const std::string last = output.substr(output.rfind("> show"));
    for (int i = 1; i <= 7; ++i) {
        EXPECT_TRUE(std::regex_search(last, std::regex("\\n  touch TangramPiece" + std::to_string(i) + " at \\d+ \\d+\\n")))
            << last;
        EXPECT_TRUE(std::regex_search(last, std::regex("\\n  drop on DropZone" + std::to_string(i) + " at \\d+ \\d+ turn \\d+\\n")))
            << last;
    }
}

// A mistyped option ends the program with its usage, never with a crash.
TEST_F(AppJourneyTest, ABadOptionValueIsRefusedWithTheUsage) {
    for (const char* seed : {"abc", "12x", "-1", "99999999999"}) {
        EXPECT_EQ(RunApp("", {"--seed", seed}), 2) << seed << "\n" << output;
        EXPECT_NE(output.find("bad option --seed"), std::string::npos) << output;
        EXPECT_NE(output.find("usage: neurotrain"), std::string::npos) << output;
    }
    EXPECT_EQ(RunApp("", {"--seed", "42"}), 0) << output;
}

// The XV edition signs in with a centre code, over HTTPS only: the program's own server then
// speaks HTTPS with a certificate the program trusts, and the sign-in reaches the band scene.
TEST_F(AppJourneyTest, TheXvEditionSignsInAgainstTheProgramsOwnServerOverHttps) {
    ASSERT_EQ(RunApp("1 1000\n2 demo\n3 demo1234\n5\nwaitfor scene 1 (BluetoothConnect)\n",
                     {"--embedded", "--edition", "xv"}),
              0)
        << output;
    EXPECT_NE(output.find("member server on https://127.0.0.1:"), std::string::npos) << output;
    EXPECT_NE(output.find("centre code 1000"), std::string::npos) << output;
}

// A popup lies over the whole screen: while the pause popup is open the archery's shoot button
// under it cannot be reached, so no arrow leaves the quiver during the pause.
TEST_F(AppJourneyTest, AControlBehindAnOpenPopupCannotBePressed) {
    ASSERT_TRUE(server->SeedDemoAccount());
    ASSERT_EQ(RunApp(std::string(kToMenu) +
                     "press Archery\nwaitfor scene 15\npress Start\nwait 3\npress Pause\npress Shoot\n"
                     "press Continue\nwait 1\nshow\n"),
              0)
        << output;
    const std::string paused = output.substr(output.rfind("> press Pause"));
    EXPECT_TRUE(std::regex_search(paused, std::regex("\\[\\d+\\] Shoot \\(behind the popup\\)\\n"))) << paused;
    EXPECT_NE(paused.find("'Shoot' is behind the open popup"), std::string::npos) << paused;
    const std::string last = output.substr(output.rfind("> show"));
    EXPECT_NE(last.find("\n  ArrowCntText: 30\n"), std::string::npos) << last;  // the quiver is still full
}

// In a server set the message popup counts down to the next training on its cancel button; the
// screen shows the count beside the button's label.
TEST_F(AppJourneyTest, TheAutoStartCountShowsOnItsButton) {
    member::Account a = member::MemberServer::DemoAccount();
    a.serverSet = "8-0";
    ASSERT_TRUE(server->AddAccount(a));
    ASSERT_EQ(RunApp(std::string(kToMenu) + "press Server set\nwaitfor scene 15\nwait 320\n"), 0) << output;
    for (int n : {10, 5, 1})
        EXPECT_TRUE(std::regex_search(output, std::regex("\\[\\d+\\] Cancel auto-start  " + std::to_string(n) + "( \\(right\\))?\\n")))
            << n << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
}

// The cannon is aimed by touch: a tap at a rock the screen lists fires at it, and the rock is
// gone from the list once the ball has burst it.
TEST_F(AppJourneyTest, ATapAtARockTheCannonListsShootsIt) {
    ASSERT_TRUE(server->SeedDemoAccount());
    ASSERT_EQ(RunApp(std::string(kToMenu) + "press Cannon\nwaitfor scene 7 (Cannon)\npress Start\nwait 3\nshow\n"), 0)
        << output;
    std::smatch rock;
    std::string before = output.substr(output.rfind("> show"));
    ASSERT_TRUE(std::regex_search(before, rock, std::regex("touch CollisionSphere at (\\d+) (\\d+)"))) << before;
    const std::string at = rock[1].str() + " " + rock[2].str();

    fs::remove_all(root / "data");  // a first start again
    fs::create_directories(root / "data");
    ASSERT_EQ(RunApp(std::string(kToMenu) + "press Cannon\nwaitfor scene 7 (Cannon)\npress Start\nwait 3\ntap " + at +
                     "\nwait 4\nshow\n"),
              0)
        << output;
    const std::string after = output.substr(output.rfind("> show"));
    const auto line = after.find("touch CollisionSphere at ");
    ASSERT_NE(line, std::string::npos) << after;
    const std::string rocks = after.substr(line, after.find('\n', line) - line);
    EXPECT_EQ(rocks.find(at), std::string::npos) << rocks;
}
