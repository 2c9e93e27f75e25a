/*
 * Each test gets a scratch folder and a running member server, and RunApp launches the app program
 * against them as a child process. What a run leaves is read three ways: its text from `output`,
 * its record file paths from that same text through RecordFiles, and its settings from the
 * database through SettingsRows. The data folder outlives a run, so a second RunApp in one test
 * starts from the first one's settings unless the test empties it.
 */
#pragma once
// The app program run scripted against a member server on loopback: the fixture of the
// end-to-end journeys, with the steps every journey starts with and readers of what the run left.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "member-server/MemberServer.h"

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

inline const char* kRecordKey = "Rk7Q2mZx9LpT4vWc1NbH6yJd3FgS8aKe0UoRiVn";

// The sign-in, band connection and menu steps every journey starts with.
inline const char* kToMenu = R"(1 demo
2 demo1234
4
waitfor scene 1 (BluetoothConnect)
waitfor Confirm
4
2
waitfor Tervalon R41
2
waitfor scene 5 (Menu)
)";

class AppJourneyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("NT_TEST_TMP");
        // Test name plus process id keeps test processes running side by side out of each other's
        // folders.
        root = fs::path(base ? base : fs::temp_directory_path().string()) /
               ("e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        member::MemberServer::Options options;
        options.dbPath = (root / "server.db").string();
        server = std::make_unique<member::MemberServer>(options);
        ASSERT_TRUE(server->Start());
    }
    void TearDown() override {
        // The server's database lies under `root`, so the server stops before the folder goes.
        server->Stop();
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Runs the app program with a script; returns its exit status and fills `output`.
    int RunApp(const std::string& script, const std::vector<std::string>& extra = {}) {
        fs::path scriptFile = root / "script.txt";
        // The script must end in a newline, or "quit" would join its last command. The temporary
        // stream closes at the end of this statement, so the file is complete before the program
        // starts.
        std::ofstream(scriptFile) << script << "quit\n";
        fs::path outFile = root / "out.txt";
        std::string app = std::string(NT_BINARY_DIR) + "/app/neurotrain";
        std::vector<std::string> args = {app,          "--fast",           "--script", scriptFile.string(),
                                         "--server",   server->BaseUrl(),  "--data",   (root / "data").string(),
                                         "--record-key", kRecordKey};
        if (std::find(extra.begin(), extra.end(), "--embedded") != extra.end()) {
            // Positions 4 and 5 hold "--server" and its address; the end of the range, 6, is
            // exclusive, so "--data" stays. Reordering `args` means changing these numbers.
            args.erase(args.begin() + 4, args.begin() + 6);  // no --server: the program's own
        }
        for (const std::string& a : extra)
            if (a != "--embedded") args.push_back(a);
        std::vector<char*> argv;
        // These pointers lead into the strings of `args`, which must not change until the spawn is
        // done.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Must follow the open of descriptor 1, so that errors land in the same file as the normal
        // output.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, app.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) return -1;
        int status = 0;
        // Waiting first ensures the output file is whole when read.
        waitpid(pid, &status, 0);
        std::ifstream in(outFile);
        std::stringstream ss;
        ss << in.rdbuf();
        output = ss.str();
        // A program ended by a signal gives -1, which no real exit status (0 to 255) can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> RecordFiles() {
        std::vector<std::string> files;
        std::regex line("record file written: (\\S+)");
        for (std::sregex_iterator it(output.begin(), output.end(), line), end; it != end; ++it)
            files.push_back((*it)[1]);
        return files;
    }

    fs::path root;
    std::unique_ptr<member::MemberServer> server;
    // Replaced by each run that starts, so copy what is needed before the next RunApp.
    std::string output;
};

// Rows of the settings table as "key=val" for one user id.
inline std::vector<std::string> SettingsRows(const fs::path& db, const std::string& userid) {
    std::vector<std::string> rows;
    sqlite3* conn = nullptr;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
    sqlite3_stmt* st = nullptr;
    // Sorting by key gives a fixed order, so a test can compare the whole list.
    sqlite3_prepare_v2(conn, "SELECT key, val FROM conf WHERE userid = ?1 ORDER BY key", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, userid.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "=" +
                       reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    sqlite3_close(conn);
    return rows;
}

}  // namespace e2e

using e2e::AppJourneyTest;
