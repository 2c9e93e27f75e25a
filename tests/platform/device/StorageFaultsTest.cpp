// The device's storage faults as the app's file writes and SQLite meet them: a disk that fills,
// and a folder that has become read-only, only where they are set.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/StorageFaults.h"

namespace fs = std::filesystem;
using platform::AtomicFile;
using platform::StorageFaults;

namespace {

class StorageFaultsTest : public ::testing::Test {
protected:
    void TearDown() override { StorageFaults::Clear(); }

    std::vector<std::string> Entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs one statement on a fresh read-write connection; the result code.
    static int Exec(const fs::path& db, const char* sql, int flags = SQLITE_OPEN_READWRITE) {
        sqlite3* conn = nullptr;
        int rc = sqlite3_open_v2(db.c_str(), &conn, flags, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(conn, sql, nullptr, nullptr, nullptr);
        sqlite3_close(conn);
        return rc & 0xFF;
    }

    TempFolder temp;
    fs::path data = temp.path() / "data";
    fs::path other = temp.path() / "other";
};

TEST_F(StorageFaultsTest, AFullDiskFailsAWritePartWayAndLeavesTheOldFileWhole) {
    ASSERT_TRUE(AtomicFile::Write(data / "a.txt", "old"));
    StorageFaults::FillAfter(data, 100);

    EXPECT_FALSE(AtomicFile::Write(data / "a.txt", std::string(1000, 'x')));
    EXPECT_EQ(AtomicFile::LastWriteError(), std::errc::no_space_on_device);
    EXPECT_EQ(AtomicFile::Read(data / "a.txt"), "old");
    EXPECT_EQ(Entries(data), (std::vector<std::string>{"a.txt"}));  // no temporary file left

    // The part that failed took the space it was given: 0 bytes are left.
    EXPECT_FALSE(AtomicFile::Write(data / "b.txt", "b"));
    EXPECT_TRUE(AtomicFile::Write(other / "c.txt", std::string(1000, 'c')));  // another folder
    EXPECT_FALSE(AtomicFile::LastWriteError());

    StorageFaults::FillAfter(data, 60);
    EXPECT_TRUE(AtomicFile::Write(data / "b.txt", std::string(50, 'b')));
    EXPECT_FALSE(AtomicFile::Write(data / "c.txt", std::string(20, 'c')));

    StorageFaults::Clear();
    EXPECT_TRUE(AtomicFile::Write(data / "a.txt", std::string(1000, 'x')));
    EXPECT_FALSE(AtomicFile::LastWriteError());
}

TEST_F(StorageFaultsTest, AReadOnlyFolderCanBeReadButNothingInItChanges) {
    ASSERT_TRUE(AtomicFile::Write(data / "a.txt", "kept"));
    StorageFaults::MakeReadOnly(data);

    EXPECT_FALSE(AtomicFile::Write(data / "a.txt", "new"));
    EXPECT_EQ(AtomicFile::LastWriteError(), std::errc::read_only_file_system);
    EXPECT_FALSE(AtomicFile::Write(data / "sub" / "b.txt", "new"));
    EXPECT_FALSE(fs::exists(data / "sub"));
    std::error_code ec;
    EXPECT_FALSE(AtomicFile::Rename(data / "a.txt", data / "moved.txt", ec));
    EXPECT_EQ(ec, std::errc::read_only_file_system);
    EXPECT_FALSE(AtomicFile::Remove(data / "a.txt", ec));
    EXPECT_TRUE(AtomicFile::Remove(data / "missing.txt", ec)) << "nothing to remove is no error";
    EXPECT_EQ(AtomicFile::Read(data / "a.txt"), "kept");
    EXPECT_EQ(Entries(data), (std::vector<std::string>{"a.txt"}));
    EXPECT_TRUE(AtomicFile::Write(other / "a.txt", "elsewhere"));
}

TEST_F(StorageFaultsTest, SqliteMeetsTheFaultsAsItMeetsRealOnes) {
    fs::create_directories(data);
    fs::create_directories(other);
    const fs::path db = data / "s.db";
    ASSERT_EQ(Exec(db, "CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('kept')",
                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE),
              SQLITE_OK);

    // Read-only: an existing database opens and reads; writes and new files are refused.
    StorageFaults::MakeReadOnly(data);
    EXPECT_EQ(Exec(db, "SELECT v FROM t"), SQLITE_OK);
    EXPECT_EQ(Exec(db, "INSERT INTO t VALUES ('new')"), SQLITE_READONLY);
    EXPECT_EQ(Exec(data / "new.db", "CREATE TABLE n (v)", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE),
              SQLITE_CANTOPEN);
    EXPECT_FALSE(fs::exists(data / "new.db"));
    EXPECT_EQ(Exec(other / "o.db", "CREATE TABLE n (v)", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE),
              SQLITE_OK);

    // Full: a write that needs space fails, and the database stays whole.
    StorageFaults::FillAfter(data, 0);
    EXPECT_EQ(Exec(db, "INSERT INTO t VALUES ('new')"), SQLITE_FULL);
    StorageFaults::Clear();
    EXPECT_EQ(Exec(db, "INSERT INTO t VALUES ('after')"), SQLITE_OK);
    sqlite3* conn = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(conn, "SELECT group_concat(v) FROM t", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "kept,after");
    sqlite3_finalize(st);
    sqlite3_close(conn);
}

}  // namespace
