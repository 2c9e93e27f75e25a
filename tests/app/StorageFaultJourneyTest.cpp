// Whole trainings of the program, run in this process (so that the device's storage can fail
// under it) against a member server on loopback: the disk filling while the record file is
// written, and a data folder that has become read-only. The trainee reads what was not kept;
// nothing half-written is left under a record's name and nothing else is lost.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "AppWiring.h"
#include "core/DataManager.h"
#include "core/TrainInfo.h"
#include "member-server/MemberServer.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/MemoryCredentialStore.h"
#include "platform/device/StorageFaults.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "scenes/SceneRegistry.h"
#include "server/LoginSceneManager.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;
using platform::StorageFaults;

namespace {

constexpr const char* kRecordKey = "Rk7Q2mZx9LpT4vWc1NbH6yJd3FgS8aKe0UoRiVn";

// Signs in, confirms the permission notice, connects the band and waits for the menu.
const std::vector<std::string> kToMenu = {
    "1 demo", "2 demo1234", "4", "waitfor scene 1 (BluetoothConnect)", "waitfor Confirm", "4", "2",
    "waitfor Tervalon R41", "2", "waitfor scene 5 (Menu)"};
// A five-minute archery training from the menu, to its end.
const std::vector<std::string> kArchery = {"press Archery", "waitfor scene 15", "waitfor <0:5 min>",
                                           "press Start", "wait 302"};

class StorageFaultJourneyTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        serverDir = dataDir.parent_path() / (dataDir.filename().string() + "-server");
        fs::create_directories(serverDir);
        member::MemberServer::Options options;
        options.dbPath = (serverDir / "member.db").string();
        server.emplace(options);
        ASSERT_TRUE(server->SeedDemoAccount());
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override {
        runner.reset();
        platform::Engine::Reset();  // the app's objects and requests end before the server
        wiring.reset();
        server.reset();
        AppFixture::TearDown();
        std::error_code ec;
        fs::remove_all(serverDir, ec);
    }

    // Starts the program as its main does, on the fast clock.
    void Launch() {
        AppConfig config;
        config.serverUrl = server->BaseUrl();
        config.dataFolder = dataDir.string();
        config.recordKey = kRecordKey;
        config.seed = 7;
        config.datesFollowVirtualClock = true;
        wiring = std::make_unique<AppWiring>();
        wiring->SetOutput([this](const std::string& s) { notes += s + "\n"; },
                          [this](const std::string& s) { notes += s + "\n"; });
        ASSERT_TRUE(wiring->Start(config)) << notes;
        platform::CredentialStore::SetCurrent(std::make_shared<platform::MemoryCredentialStore>());
        RegisterAllScenes();
        platform::Engine::Get().LoadSceneNow(0);
        AppRunner::Options options;
        options.fast = true;
        runner = std::make_unique<AppRunner>(options, screen);
        runner->SetBusyProbe([this] { return wiring->RequestInFlight(); });
    }
    void Run(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            const std::string answer = runner->Command(line);
            ASSERT_EQ(answer, "") << line << "\n" << screen.str().substr(screen.str().size() > 3000 ? screen.str().size() - 3000 : 0);
        }
    }

    // Every text shown now.
    static std::string ShownTexts() {
        std::string all;
        for (auto* t : platform::GameObject::FindObjectsOfType<platform::Text>(false)) all += t->text + "\n";
        return all;
    }
    std::vector<std::string> RecordFolderEntries() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dataDir / "ExecData", ec)) names.push_back(e.path().filename().string());
        return names;
    }
    std::string IntegrityOfSettings() const {
        sqlite3* db = nullptr;
        std::string result = "unopened";
        if (sqlite3_open_v2((dataDir / "ProgramData.info").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
            result = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "none";
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return result;
    }
    std::string SavedId() const {
        DataManager* data = DataManager::instance.get();
        return data ? data->GetSavedId() : "<no store>";
    }

    fs::path serverDir;
    std::optional<member::MemberServer> server;
    std::unique_ptr<AppWiring> wiring;
    std::unique_ptr<AppRunner> runner;
    std::ostringstream screen;
    std::string notes;
};

TEST_F(StorageFaultJourneyTest, TheDiskFillsWhileTheRecordIsWritten) {
    Launch();
    Run(kToMenu);
    EXPECT_EQ(SavedId(), "demo");
    // Little room is left: the settings' small writes fit, the record file does not.
    StorageFaults::FillAfter(dataDir, 64 * 1024);
    Run(kArchery);
    Run({"waitfor Report"});

    const std::string shown = ShownTexts();
    EXPECT_NE(shown.find("could not be saved: the device storage is full"), std::string::npos) << shown;
    ASSERT_EQ(server->Results().size(), 1u);  // the result itself went to the server
    EXPECT_EQ(server->Results()[0].Value("mode"), "VEK-Archery_EEG");
    EXPECT_TRUE(RecordFolderEntries().empty());  // nothing half-written, under any name
    EXPECT_EQ(DataManager::instance->LastRecordResult(), DataManager::RecordResult::NoSpace);

    // Room again: the next training's record is written, and nothing else was lost.
    StorageFaults::Clear();
    Run({"press OK", "waitfor scene 5 (Menu)"});
    Run(kArchery);
    Run({"waitfor Report"});
    EXPECT_EQ(ShownTexts().find("could not be saved"), std::string::npos);
    EXPECT_EQ(RecordFolderEntries().size(), 1u);
    EXPECT_EQ(server->Results().size(), 2u);
    EXPECT_EQ(SavedId(), "demo");
    EXPECT_EQ(IntegrityOfSettings(), "ok");
}

TEST_F(StorageFaultJourneyTest, TheDataFolderBecomesReadOnly) {
    // An earlier run remembered the login and the band.
    Launch();
    Run(kToMenu);
    runner.reset();
    platform::Engine::Reset();
    wiring.reset();
    ResetAppState();
    const fs::path db = dataDir / "ProgramData.info";
    const std::string before = platform::AtomicFile::Read(db).value_or("");
    ASSERT_FALSE(before.empty());

    StorageFaults::MakeReadOnly(dataDir);
    screen.str("");
    Launch();
    auto* login = platform::GameObject::FindObjectOfType<LoginSceneManager>();
    ASSERT_TRUE(login);
    Run({"waitfor Log In"});
    EXPECT_EQ(login->idField->text(), "demo");  // the remembered id is still read
    Run({"2 demo1234", "4", "waitfor could not be remembered", "press OK",
         "waitfor scene 1 (BluetoothConnect)", "press Connect",  // the remembered band
         "waitfor scene 5 (Menu)"});
    Run(kArchery);
    Run({"waitfor Report"});
    const std::string shown = ShownTexts();
    EXPECT_NE(shown.find("could not be saved: the app's storage cannot be written"), std::string::npos) << shown;
    ASSERT_EQ(server->Results().size(), 1u);
    EXPECT_TRUE(RecordFolderEntries().empty());

    // Writable again: the file is as the earlier run left it, whole, with its settings.
    StorageFaults::Clear();
    EXPECT_EQ(platform::AtomicFile::Read(db).value_or(""), before);
    EXPECT_EQ(IntegrityOfSettings(), "ok");
    EXPECT_EQ(SavedId(), "demo");
}

TEST_F(StorageFaultJourneyTest, TheSettingsFileIsDamagedAndThenLockedMidRun) {
    Launch();
    Run(kToMenu);
    const fs::path db = dataDir / "ProgramData.info";
    const std::string damage(8192, '\x5A');
    ASSERT_TRUE(platform::AtomicFile::Write(db, damage));
    // The training scene reads its minutes from the damaged file: kept aside, defaults used.
    Run({"press Archery", "waitfor scene 15", "waitfor <0:5 min>"});
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(dataDir))
        if (e.path().filename().string().rfind("ProgramData.info.damaged-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(platform::AtomicFile::Read(aside[0]), damage);

    // Another program holds the restored file locked while the trainee picks ten minutes and
    // trains: the choice is not kept for the next time, this training still runs ten minutes.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Run({"2 1", "press Start", "wait 300"});
    EXPECT_EQ(server->Results().size(), 0u) << "the training ended after five minutes";
    Run({"wait 302", "waitfor Report"});
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(ShownTexts().find("could not be saved"), std::string::npos);
    EXPECT_EQ(server->Results().size(), 1u);
    EXPECT_EQ(RecordFolderEntries().size(), 1u);
    EXPECT_EQ(IntegrityOfSettings(), "ok");
    EXPECT_NE(notes.find("database is locked"), std::string::npos);
    // The next visit of the menu reads and writes its settings again.
    Run({"press OK", "waitfor scene 5 (Menu)"});
    DataManager::instance->SetVal("BluetoothName", "after");
    EXPECT_EQ(DataManager::instance->GetStrVal("BluetoothName", ""), "after");
}

}  // namespace
