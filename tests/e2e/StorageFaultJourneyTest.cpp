// Journeys of the app program over a settings database that is damaged when it starts, or held
// locked by another program for the whole run: the trainee is told what could not be kept, the
// training and its upload go on, the damaged file is kept aside and nothing else is lost.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/AppJourneyFixture.h"

namespace fs = std::filesystem;
using e2e::SettingsRows;

namespace {

// After sign-in: the permission notice, the band, the menu; then a five-minute archery training.
const char* kBandMenuAndArchery = R"(waitfor scene 1 (BluetoothConnect)
waitfor Confirm
4
2
waitfor Tervalon R41
2
waitfor scene 5 (Menu)
press Archery
waitfor scene 15
waitfor <0:5 min>
press Start
wait 302
waitfor Report
)";

std::string Integrity(const fs::path& db) {
    sqlite3* conn = nullptr;
    std::string result = "unopened";
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(conn, "PRAGMA integrity_check", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(conn);
    return result;
}

std::vector<fs::path> DamagedCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("ProgramData.info.damaged-", 0) == 0) found.push_back(e.path());
    return found;
}

TEST_F(AppJourneyTest, ADamagedSettingsFileAtStartIsKeptAsideAndTheTraineeStartsOver) {
    ASSERT_TRUE(server->SeedDemoAccount());
    const fs::path db = root / "data" / "ProgramData.info";
    const std::string damage(6000, '\x5A');
    std::ofstream(db, std::ios::binary) << damage;
    const std::string script = std::string("waitfor have been reset\npress OK\n") +
                               "1 demo\n2 demo1234\n4\n" + kBandMenuAndArchery;
    ASSERT_EQ(RunApp(script), 0) << output;

    EXPECT_NE(output.find("The app's saved settings were damaged and have been reset."), std::string::npos);
    const auto aside = DamagedCopies(root / "data");
    ASSERT_EQ(aside.size(), 1u) << output;
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), damage);
    // The run went on with a working file, which now remembers this login.
    EXPECT_EQ(Integrity(db), "ok");
    const auto rows = SettingsRows(db, "");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "SavedId=demo"), rows.end());
    EXPECT_EQ(server->Results().size(), 1u);
    EXPECT_EQ(RecordFiles().size(), 1u) << output;
}

TEST_F(AppJourneyTest, ASettingsFileLockedByAnotherProgramLosesNothingAndTheTraineeIsTold) {
    ASSERT_TRUE(server->SeedDemoAccount());
    const fs::path db = root / "data" / "ProgramData.info";
    fs::copy_file(fs::path(NT_ASSET_DIR) / "ProgramData.info", db);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO conf VALUES ('SavedId', 'kept', ''); BEGIN EXCLUSIVE",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    // Locked from the start to the end of the run.
    const std::string script = std::string("1 demo\n2 demo1234\n4\nwaitfor could not be remembered\npress OK\n") +
                               kBandMenuAndArchery;
    const int status = RunApp(script);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_EQ(status, 0) << output;

    EXPECT_NE(output.find("database is locked"), std::string::npos);
    EXPECT_TRUE(DamagedCopies(root / "data").empty()) << "a locked file was taken for a damaged one";
    EXPECT_EQ(Integrity(db), "ok");
    EXPECT_EQ(SettingsRows(db, ""), (std::vector<std::string>{"SavedId=kept"}));
    // The training itself was not touched: its result and its record are there.
    EXPECT_EQ(server->Results().size(), 1u);
    EXPECT_EQ(RecordFiles().size(), 1u) << output;
}

}  // namespace
