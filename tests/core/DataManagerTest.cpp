/*
 * Runs the settings store against real SQLite files in a folder of its own and checks what it
 * leaves on disk. A test acts through the store, then looks at the result from outside: the rows
 * through a second connection, the raw bytes of the file, the credential store, the captured log
 * and the names of the files in the folder. File times decide between the local file and the
 * packaged copy, so tests set them by hand, and DataManager::ResetRunState stands for a new start
 * of the app. The user id and the current scene are shared state that the tests change to move
 * between rows. The later tests make storage fail by a lock, a read-only folder or a full disk,
 * and the last one compares the built databases with the schema, without the store.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/BasicObject.h"
#include "core/DataManager.h"
#include "core/ProgramDataSchema.h"
#include "core/SqliteConnection.h"
#include "platform/device/AppPaths.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/MemoryCredentialStore.h"
#include "platform/device/StorageFaults.h"
#include "platform/device/UnavailableCredentialStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/AppFixture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// One row of the conf table. The fields stand in the column order of the table, and the defaulted
// comparison lets a test check the whole table, row order included, in one expectation.
struct Row {
    std::string key, val, userid;
    bool operator==(const Row&) const = default;
};

// Lets GoogleTest print the rows when a comparison of tables fails.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << "(" << r.key << ", " << r.val << ", " << r.userid << ")";
}

// Reads and writes a database file directly, beside the store under test.
class RawDatabase {
public:
    // The connection stays open as long as this object lives, so a test that wants the file
    // released before the store goes on puts the object in a block.
    explicit RawDatabase(const fs::path& file) {
        int code = 0;
        std::string error;
        db_ = SqliteConnection::Open(file, 0, code, error);
        EXPECT_TRUE(db_) << error;
    }
    // The order by rowid is the order of insertion here, so the expected lists also tell which row
    // was stored first. A NULL value reads as "<null>" and cannot pass for an empty text.
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        SqliteStatement st(*db_, "SELECT key, val, userid FROM conf ORDER BY rowid");
        while (st.Step() == SQLITE_ROW)
            rows.push_back({*st.ColumnText(0), st.ColumnText(1).value_or("<null>"), *st.ColumnText(2)});
        return rows;
    }
    // Adds a row past the store, for content that the store itself would put elsewhere, such as a
    // password in the file.
    void Insert(const Row& r) {
        SqliteStatement st(*db_, "INSERT INTO conf VALUES (?1, ?2, ?3)");
        st.Bind(1, r.key);
        st.Bind(2, r.val);
        st.Bind(3, r.userid);
        EXPECT_EQ(st.Step(), SQLITE_DONE);
    }
    // Gives back SQLite's result code. The lock tests use it to hold a transaction open on this
    // connection while the store tries to work.
    int Exec(const char* sql) { return db_->Exec(sql); }

private:
    std::unique_ptr<SqliteConnection> db_;
};

std::string ReadAll(const fs::path& file) { return AtomicFile::Read(file).value_or(""); }

// A negative offset puts the file's time in the past, a positive one in the future: -1 is an hour
// ago, 1 an hour ahead.
void SetAge(const fs::path& file, std::chrono::hours fromNow) {
    fs::last_write_time(file, fs::file_time_type::clock::now() + fromNow);
}

class DataManagerTest : public AppFixture {
protected:
    // The base class goes first because the paths are built on dataDir. The packaged copy is made
    // 720 hours old, so a local file written during a test is the newer one and is kept unless a
    // test changes the times. Asset folder and credential store are in place before the store is
    // made.
    void SetUp() override {
        AppFixture::SetUp();
        assetDir = dataDir / "packaged-assets";
        fs::create_directories(assetDir);
        fs::copy_file(fs::path(NT_ASSET_DIR) / "ProgramData.info", packaged());
        SetAge(packaged(), std::chrono::hours(-24 * 30));
        AppPaths::SetAssetFolder(assetDir);
        credentials = std::make_shared<MemoryCredentialStore>();
        CredentialStore::SetCurrent(credentials);
        store = MakeStore();
    }
    // The asset folder is a static setting and would otherwise still point into this test's folder
    // when the next test starts.
    void TearDown() override {
        AppPaths::SetAssetFolder({});
        AppFixture::TearDown();
    }

    // Puts the component on a new game object. Calling it a second time gives the later store, the
    // one that has to give way.
    DataManager* MakeStore() {
        return GameObject::Create("DataManager")->AddComponent<DataManager>();
    }
    // The local file and the packaged copy have the same name and differ only in their folder.
    fs::path local() const { return dataDir / "ProgramData.info"; }
    fs::path packaged() const { return assetDir / "ProgramData.info"; }
    // Opens a connection for this one call and closes it at the end of the expression, so reading
    // the table leaves no lock behind for the store's next statement.
    std::vector<Row> Rows() { return RawDatabase(local()).Rows(); }
    // Files of the data folder other than the database and the packaged assets.
    std::vector<std::string> StrayFiles() {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dataDir)) {
            std::string name = e.path().filename().string();
            // What is left to report are journals, temporary files of a restore and the damaged
            // files that were set aside.
            if (name != "ProgramData.info" && name != "packaged-assets") out.push_back(name);
        }
        return out;
    }

    fs::path assetDir;
    // The same object that CredentialStore hands out, kept here so that a test can look at the
    // password without going through the store.
    std::shared_ptr<MemoryCredentialStore> credentials;
    DataManager* store = nullptr;
};

TEST_F(DataManagerTest, FreshDatabaseStoresTheDefaultsItHandsOut) {
    // Making the store touches no file; the local database appears with the first statement.
    EXPECT_FALSE(fs::exists(local()));
    EXPECT_TRUE(store->IsSaveInfo());
    EXPECT_EQ(store->GetSavedId(), "");
    EXPECT_EQ(store->GetIntVal(DataManager::KEY_DEFAULT_LOGIN_LANG, -1), -1);
    // Three reads have left three rows, in the order of the calls: a read that finds no row stores
    // the default it returns.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"SaveInfo", "1", ""}, {"SavedId", "", ""},
                                        {"DefaultLoginSceneLang", "-1", ""}}));
    // A second read finds the stored row, whatever default it is given now.
    EXPECT_EQ(store->GetIntVal(DataManager::KEY_DEFAULT_LOGIN_LANG, 3), -1);
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(DataManagerTest, DeviceWideKeysIgnoreTheUserAndEveryOtherKeyBelongsToIt) {
    struct Case {
        std::string key;
        bool deviceWide;
    } cases[] = {{"SaveInfo", true},
                 {"SavedId", true},
                 {"DefaultLoginSceneLang", false},
                 {"BluetoothAddress", false},
                 {"BluetoothName", false},
                 {"TrainMin_15", false},
                 {"SwellingBallBGMode", false},
                 {"saveinfo", false},  // the scope test is case-sensitive
                 {"SavedId ", false}};
    // For SavedId, bob reads alice's "A", and after his write alice reads "B". For TrainMin_15,
    // bob finds no row and gets "none", his "B" goes into a row of his own, and alice still reads
    // "A".
    for (const auto& c : cases) {
        BasicObject::userId = "alice";
        store->SetVal(c.key, "A");
        BasicObject::userId = "bob";
        EXPECT_EQ(store->GetStrVal(c.key, "none"), c.deviceWide ? "A" : "none") << c.key;
        store->SetVal(c.key, "B");
        BasicObject::userId = "alice";
        EXPECT_EQ(store->GetStrVal(c.key, "none"), c.deviceWide ? "B" : "A") << c.key;
    }
    for (const Row& r : Rows()) {
        bool deviceWide = r.key == "SaveInfo" || r.key == "SavedId";
        EXPECT_EQ(r.userid.empty(), deviceWide) << r;
    }
    // The two device-wide keys have one row each and the other seven have one for alice and one
    // for bob, 16 in all.
    EXPECT_EQ(Rows().size(), 2u + 2u * 7u);
}

TEST_F(DataManagerTest, BeforeLoginPerUserRowsBelongToNobodyAndStayApartFromTheUsers) {
    // The login reply stores the language before it sets the user id.
    store->SetVal(DataManager::KEY_DEFAULT_LOGIN_LANG, "1");
    BasicObject::userId = "u01";
    // The row stored under the empty user id is not a fallback for u01. This read stores -1 as the
    // user's own row, which the next call updates to 3.
    EXPECT_EQ(store->GetIntVal(DataManager::KEY_DEFAULT_LOGIN_LANG, -1), -1);
    store->SetVal(DataManager::KEY_DEFAULT_LOGIN_LANG, "3");
    // Without a user id the earlier row is found again, with the value it had before the login.
    BasicObject::userId.clear();
    EXPECT_EQ(store->GetIntVal(DataManager::KEY_DEFAULT_LOGIN_LANG, -1), 1);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"DefaultLoginSceneLang", "1", ""},
                                        {"DefaultLoginSceneLang", "3", "u01"}}));
}

TEST_F(DataManagerTest, SetValInsertsOnceThenUpdatesTheSameRow) {
    BasicObject::userId = "u01";
    store->SetVal("BluetoothName", "Band-1");
    // The whole table is compared after each write, so an insert in place of an update would show
    // up as an extra row.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"BluetoothName", "Band-1", "u01"}}));
    store->SetVal("BluetoothName", "Band-2");
    EXPECT_EQ(Rows(), (std::vector<Row>{{"BluetoothName", "Band-2", "u01"}}));
    // A default stored by a read is updated in place, not doubled.
    EXPECT_EQ(store->GetStrVal("BluetoothAddress", ""), "");
    store->SetVal("BluetoothAddress", "AA:BB");
    EXPECT_EQ(Rows(), (std::vector<Row>{{"BluetoothName", "Band-2", "u01"},
                                        {"BluetoothAddress", "AA:BB", "u01"}}));
}

TEST_F(DataManagerTest, ValuesAndKeysTravelAsBoundTextUnchanged) {
    // The last text is given its length of 8, since a plain literal would end at the zero byte and
    // the part behind it would go untested.
    const std::string texts[] = {"O'Brien",        "say \"hi\"", "'); DROP TABLE conf;--",
                                 "\" OR \"1\"=\"1", "50% _off_",  "line1\r\nline2",
                                 "한국어 テキスト", "",           std::string("nul\0byte", 8)};
    // The user id is bound into the statements as well, so it gets a text with quotes and SQL in
    // it too.
    BasicObject::userId = "u'); DROP TABLE conf;--";
    for (const std::string& t : texts) {
        store->SetVal("BluetoothName", t);
        EXPECT_EQ(store->GetStrVal("BluetoothName", "x"), t);
        store->SetIsSaveInfo(true);
        store->SaveIdPwd(t, "");
        EXPECT_EQ(store->GetSavedId(), t);
        store->SetVal("k:" + t, t);  // the text as a key too
        EXPECT_EQ(store->GetStrVal("k:" + t, "x"), t);
    }
    auto rows = Rows();  // the table is still there, with every row
    // BluetoothName, SaveInfo and SavedId take one row each however often they are written, and
    // each of the nine texts adds one as a key: 12 rows.
    EXPECT_EQ(rows.size(), 3u + std::size(texts));
    EXPECT_EQ(rows.front().userid, "u'); DROP TABLE conf;--");
}

TEST_F(DataManagerTest, NumbersAndFlagsReadBackAsStoredAndUnreadableRowsKeepTheirText) {
    struct Case {
        std::string stored;
        // The default 7 is not among the stored numbers, so a 7 in this column marks a text that
        // could not be read. That covers fractions, a leading space, the empty text and
        // 99999999999, which does not fit a 32-bit int.
        int asInt;  // with the default 7
        // Of the readable numbers only 1 counts as true; 2 and -1 are false. An unreadable text
        // gives the default, true.
        bool asBool;  // with the default true
    } cases[] = {{"1", 1, true},       {"0", 0, false},      {"2", 2, false},    {"-1", -1, false},
                 {"abc", 7, true},     {"1.5", 7, true},     {" 1", 7, true},    {"", 7, true},
                 {"99999999999", 7, true}};
    BasicObject::userId = "u01";
    for (const auto& c : cases) {
        store->SetVal("TrainMin_6", c.stored);
        // A capture for each case, so that the message of one unreadable text is not counted for
        // another.
        LogCapture log;
        EXPECT_EQ(store->GetIntVal("TrainMin_6", 7), c.asInt) << c.stored;
        EXPECT_EQ(store->GetBoolVal("TrainMin_6", true), c.asBool) << c.stored;
        bool unreadable = c.asInt == 7;
        EXPECT_EQ(log.Contains("holds no whole number"), unreadable) << c.stored;
        // The default handed out for an unreadable text does not replace it: the row still holds
        // what was stored.
        EXPECT_EQ(Rows(), (std::vector<Row>{{"TrainMin_6", c.stored, "u01"}})) << c.stored;
    }
    // The flag is saved from the argument and loaded into the member, so both directions are run
    // for true and for false.
    store->SaveInfo(DataManager::KEY_SWELLINGBALL_BGMODE, true);
    store->LoadInfo(DataManager::KEY_SWELLINGBALL_BGMODE);
    EXPECT_TRUE(store->bSwellingBallBGMode);
    store->SaveInfo(DataManager::KEY_SWELLINGBALL_BGMODE, false);
    store->LoadInfo(DataManager::KEY_SWELLINGBALL_BGMODE);
    EXPECT_FALSE(store->bSwellingBallBGMode);
}

TEST_F(DataManagerTest, LoadInfoOfAnotherKeyChangesAndStoresNothing) {
    store->bSwellingBallBGMode = true;
    // The key lacks its last letter: a near miss must not be taken for the setting.
    store->LoadInfo("SwellingBallBGMod");
    store->LoadInfo(DataManager::KEY_SAVE_INFO);
    EXPECT_TRUE(store->bSwellingBallBGMode);
    // No statement may have run at all, in which case there is no file. That is asked first
    // because Rows() expects a database it can open.
    EXPECT_TRUE(!fs::exists(local()) || Rows().empty());
}

TEST_F(DataManagerTest, MinutesIndexIsKeptPerUserAndScene) {
    engine().RegisterScene(15, "Archery", [] {});
    engine().RegisterScene(16, "Planet", [] {});
    engine().LoadSceneNow(15);
    BasicObject::userId = "u01";
    store->iCurTrainMinOrder = 2;
    store->SaveTrainMinInfo();
    // The key is made of the prefix and the index of the loaded scene, here 15.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"TrainMin_15", "2", "u01"}}));

    BasicObject::userId = "u02";
    store->LoadTrainMinInfo();
    // The member still held 2 from u01, so 0 shows that a missing row resets it and the last
    // user's choice is not carried over.
    EXPECT_EQ(store->iCurTrainMinOrder, 0);
    BasicObject::userId = "u01";
    engine().LoadSceneNow(16);
    store->LoadTrainMinInfo();
    EXPECT_EQ(store->iCurTrainMinOrder, 0);
    engine().LoadSceneNow(15);
    store->LoadTrainMinInfo();
    EXPECT_EQ(store->iCurTrainMinOrder, 2);

    // A stored index that is no training length never reaches the scene.
    for (const char* bad : {"4", "-1", "x"}) {
        store->SetVal("TrainMin_15", bad);
        // A value other than 0 is set first; otherwise a load that did nothing would pass as well.
        // The text "4" is a number past the last index, "-1" one below the first, and "x" no
        // number.
        store->iCurTrainMinOrder = 3;
        store->LoadTrainMinInfo();
        EXPECT_EQ(store->iCurTrainMinOrder, 0) << bad;
    }
}

TEST_F(DataManagerTest, LaterStoreDestroysItselfAndTheFirstOneStays) {
    Ref<DataManager> first = store;
    Ref<DataManager> second = MakeStore();
    // The first store is the instance at once, before the frame in which the second one goes away.
    // A Ref turns false when its object is destroyed, so it can be asked afterwards where a plain
    // pointer could not.
    EXPECT_EQ(DataManager::instance.get(), first.get());
    engine().RunFrames(1);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first->gameObject()->IsKept());
    EXPECT_EQ(DataManager::instance.get(), first.get());
}

// ---- the remembered password ----

TEST_F(DataManagerTest, PasswordGoesToTheCredentialStoreOnEveryPathAndNeverIntoTheFile) {
    // An unusual text, so that a search through the file's bytes and the whole log finds it
    // wherever it might turn up.
    const std::string secret = "Pa$$-w0rd-7Q3";
    LogCapture log;
    store->SaveIdPwd("user'1", secret);
    EXPECT_EQ(credentials->Get("SavedPwd"), secret);
    EXPECT_EQ(store->GetSavedPwd(), secret);
    // The general getter and setter also take the password's key, so they must lead to the
    // credential store just as the special methods do.
    EXPECT_EQ(store->GetStrVal(DataManager::KEY_SAVED_PWD, "x"), secret);

    store->SetVal(DataManager::KEY_SAVED_PWD, secret + "2");
    EXPECT_EQ(credentials->Get("SavedPwd"), secret + "2");
    EXPECT_EQ(store->GetSavedPwd(), secret + "2");

    EXPECT_EQ(Rows(), (std::vector<Row>{{"SavedId", "user'1", ""}}));
    EXPECT_EQ(ReadAll(local()).find(secret), std::string::npos);
    EXPECT_EQ(log.AllText().find(secret), std::string::npos);

    store->SaveIdPwd("", "");  // not remembering forgets it
    EXPECT_EQ(credentials->Get("SavedPwd"), std::nullopt);
    EXPECT_EQ(store->GetSavedPwd(), "");
}

TEST_F(DataManagerTest, WithoutAProtectedStoreThePasswordIsNotRememberedAndTheLogSaysSoOnce) {
    // Replaces the working credential store of the fixture by one that keeps nothing.
    CredentialStore::SetCurrent(std::make_shared<UnavailableCredentialStore>());
    LogCapture log;
    store->SaveIdPwd("u01", "secret-one");
    store->SaveIdPwd("u01", "secret-two");
    EXPECT_EQ(store->GetSavedPwd(), "");
    // The id is still remembered; only the password is dropped.
    EXPECT_EQ(store->GetSavedId(), "u01");
    EXPECT_EQ(log.Count("the password is not remembered"), 1);
    EXPECT_EQ(ReadAll(local()).find("secret-"), std::string::npos);
    EXPECT_EQ(log.AllText().find("secret-"), std::string::npos);
}

TEST_F(DataManagerTest, PasswordLeftInTheSettingsFileMovesToTheCredentialStoreAndIsWipedFromTheFile) {
    const std::string secret = "legacy-clear-text-pw";
    ASSERT_EQ(store->GetSavedId(), "");  // the local file exists
    {
        // The block closes this connection before the store opens the file again.
        RawDatabase raw(local());
        raw.Insert({"SavedPwd", secret, ""});
    }
    // The search for an old password belongs to the first use of the file in a run, and the read
    // of the id below sets it off.
    DataManager::ResetRunState();  // the next start of the app
    EXPECT_EQ(store->GetSavedId(), "");
    EXPECT_EQ(credentials->Get("SavedPwd"), secret);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"SavedId", "", ""}}));
    // The bytes are searched because a deleted row can leave its text in the free space of a
    // SQLite page; an empty query result alone would not prove that it is gone.
    EXPECT_EQ(ReadAll(local()).find(secret), std::string::npos);
}

// ---- the packaged copy ----

TEST_F(DataManagerTest, PackagedCopyReplacesAMissingOrOlderFileAtMostOncePerRun) {
    BasicObject::userId = "u01";
    store->SetVal("BluetoothName", "kept");
    SetAge(local(), std::chrono::hours(-1));  // newer than the packaged copy: kept
    DataManager::ResetRunState();
    EXPECT_EQ(store->GetStrVal("BluetoothName", "lost"), "kept");

    // A packaged copy newer than the local file (an update of the app) replaces it once...
    SetAge(packaged(), std::chrono::hours(1));
    DataManager::ResetRunState();
    LogCapture log;
    // The packaged copy has no rows, so getting the default shows that the local file was
    // replaced.
    EXPECT_EQ(store->GetStrVal("BluetoothName", "default"), "default");
    EXPECT_TRUE(log.Contains("older than the packaged copy"));
    // ...and not again in the same run, although it still looks newer.
    store->SetVal("BluetoothName", "new");
    EXPECT_EQ(store->GetStrVal("BluetoothName", "lost"), "new");
    EXPECT_EQ(log.Count("restored from the packaged copy"), 1);

    // A file deleted while the app runs is restored at the next statement.
    fs::remove(local());
    EXPECT_EQ(store->GetStrVal("BluetoothName", "default"), "default");
    EXPECT_TRUE(StrayFiles().empty());  // no temporary file left behind
}

TEST_F(DataManagerTest, StaleJournalIsNotRolledIntoTheRestoredFile) {
    // SQLite finds a rollback journal by the database's name with "-journal" added. One left over
    // from an earlier file would be matched with the restored one, so it has to go before the
    // database is opened.
    fs::path journal = local();
    journal += "-journal";
    AtomicFile::Write(journal, std::string(4096, 'j'));
    EXPECT_TRUE(store->IsSaveInfo());
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(Rows(), (std::vector<Row>{{"SaveInfo", "1", ""}}));
}

TEST_F(DataManagerTest, WithoutAPackagedCopyTheStoreMakesItsOwnFromTheSchema) {
    fs::remove(packaged());
    LogCapture log;
    // With neither a local file nor a packaged copy, this write can succeed only if the store
    // creates the table itself.
    store->SetVal("BluetoothName", "x");
    EXPECT_EQ(store->GetStrVal("BluetoothName", ""), "x");
    EXPECT_TRUE(log.Contains("no packaged copy"));
}

TEST_F(DataManagerTest, DamagedFileIsKeptAsideAndTheAppStartsWithDefaults) {
    struct Case {
        const char* name;
        // Written as it stands for the first three cases, where "empty" really means a file of no
        // bytes. The other four build their file with SQL below and leave this unused.
        std::string content;
    } cases[] = {{"garbage", std::string(8192, '\x5A')},
                 {"empty", ""},
                 {"truncated header", std::string("SQLite format 3\0", 16) + std::string(100, '\x01')},
                 {"no settings table", ""},
                 {"an index that misses a row", ""},
                 {"a schema that quotes the file", ""},
                 {"a header that forbids writing", ""}};
    // A settings file made with the app's schema (or reopened as it is), then the statements run.
    auto MadeWith = [&](const char* sql, bool fresh = true) {
        // The connection closes when the lambda returns, so the next call or the store reads the
        // schema anew from the file.
        int code = 0;
        std::string error;
        auto db = fresh ? SqliteConnection::Create(local(), code, error) : SqliteConnection::Open(local(), 0, code, error);
        ASSERT_TRUE(db) << error;
        if (fresh) {
            ASSERT_EQ(db->Exec(kProgramDataSchema), SQLITE_OK);
        }
        ASSERT_EQ(db->Exec(sql), SQLITE_OK) << sql;
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file set aside by the case before, as each case expects the same name for its
        // own.
        for (auto& e : fs::directory_iterator(dataDir))
            if (e.path().filename() != "packaged-assets") fs::remove_all(e.path());
        if (std::string(c.name) == "no settings table") {
            int code = 0;
            std::string error;
            auto db = SqliteConnection::Create(local(), code, error);
            db->Exec("CREATE TABLE other (a TEXT)");
        } else if (std::string(c.name) == "an index that misses a row") {
            // A row written while the index was out of the schema: lookups by key miss it.
            MadeWith("PRAGMA writable_schema = ON; CREATE TABLE saved AS SELECT * FROM sqlite_master "
                     "WHERE name = 'conf_key_userid'; DELETE FROM sqlite_master WHERE name = 'conf_key_userid'");
            // This takes a second connection, because SQLite keeps the schema it parsed on
            // opening. This one knows of no index, so the insert adds no entry to it; putting the
            // definition back then leaves an index without that row.
            MadeWith("INSERT INTO conf VALUES ('TrainMin_15', '2', 'u01'); PRAGMA writable_schema = ON; "
                     "INSERT INTO sqlite_master SELECT * FROM saved; DELETE FROM sqlite_master WHERE name = 'saved'",
                     false);
        } else if (std::string(c.name) == "a schema that quotes the file") {
            // SQLite's message on a malformed schema quotes the file's bytes, whatever they hold.
            MadeWith("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE TABLE "
                     "conf (key TEXT, val TEXT, \"userid pass-7Q3Z9\x1b[2J' WHERE name = 'conf'");
        } else if (std::string(c.name) == "a header that forbids writing") {
            // A write version beyond what SQLite knows opens the file read-only: nothing could be
            // stored in it, and a remembered password in the clear could never be wiped.
            MadeWith("INSERT INTO conf VALUES ('SavedPwd', 'pw-in-the-clear', '')");
            std::string bytes = ReadAll(local());
            // Byte 18 of a SQLite header is the write version, for which 1 and 2 are the known
            // values.
            bytes[18] = 3;
            AtomicFile::Write(local(), bytes);
        } else {
            AtomicFile::Write(local(), c.content);
        }
        // Taken after the file is prepared and before the store sees it, to show below that the
        // file set aside is the same byte for byte.
        std::string before = ReadAll(local());
        DataManager::ResetRunState();
        LogCapture log;
        BasicObject::userId = "u01";
        // The case with the incomplete index does hold a 2 for this key. The answer is still 0,
        // since the file is set aside as a whole and not used in part.
        EXPECT_EQ(store->GetIntVal("TrainMin_15", 0), 0);
        EXPECT_TRUE(log.Contains("Settings database is damaged"));
        EXPECT_FALSE(log.Contains("pass-7Q3Z9")) << log.AllText();  // nothing of the file in the log
        fs::path aside = local();
        aside += ".damaged-20250303140509";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(ReadAll(aside), before);
        // The replacement must take writes as well. The read above stored its default 0, and this
        // updates that row, so one row remains.
        store->SetVal("TrainMin_15", "1");
        EXPECT_EQ(store->GetIntVal("TrainMin_15", 0), 1);
        EXPECT_EQ(Rows(), (std::vector<Row>{{"TrainMin_15", "1", "u01"}}));
    }
}

TEST_F(DataManagerTest, DamagedFileAndDamagedPackagedCopyStillGiveAWorkingStore) {
    AtomicFile::Write(packaged(), "not a database either");
    // Writing the packaged file gave it the present time. Set back by a day, it is older than the
    // local file, so it is the damage and not the age that makes the store turn to it.
    SetAge(packaged(), std::chrono::hours(-24));
    AtomicFile::Write(local(), "not a database");
    LogCapture log;
    store->SetVal("BluetoothName", "x");
    EXPECT_EQ(store->GetStrVal("BluetoothName", ""), "x");
    EXPECT_TRUE(log.Contains("packaged settings database is not usable"));
}

TEST_F(DataManagerTest, FailedStatementIsNeitherTakenForAMissingRowNorOverwritten) {
    // Without a waiting time a statement on a locked file fails at once and the test does not sit
    // out the timeout.
    DataManager::busyTimeoutMs = 0;
    BasicObject::userId = "u01";
    store->SetVal("TrainMin_15", "2");
    RawDatabase other(local());
    // In SQLite's rollback journal mode an exclusive transaction keeps readers out too, so both
    // the reads and the write below fail.
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    {
        LogCapture log;
        // The caller gets the default 0 although 2 is stored; what matters is that this 0 is not
        // written back.
        EXPECT_EQ(store->GetIntVal("TrainMin_15", 0), 0);
        EXPECT_EQ(store->GetStrVal("TrainMin_6", "d"), "d");
        store->SetVal("TrainMin_15", "3");
        EXPECT_TRUE(log.Contains("Settings: reading \"TrainMin_15\" failed (database is locked)"));
        EXPECT_TRUE(log.Contains("Settings: storing \"TrainMin_15\" failed"));
        EXPECT_FALSE(log.Contains("damaged"));
    }
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    // After the lock is gone the old 2 is still there, and there is no TrainMin_6 row: a failed
    // read did not count as a missing one.
    EXPECT_EQ(Rows(), (std::vector<Row>{{"TrainMin_15", "2", "u01"}}));
    EXPECT_FALSE(fs::exists(local().string() + ".damaged-20250303140509"));
}

// ---- storage that fails: locked, read-only, full ----

TEST_F(DataManagerTest, RememberedIdAndPasswordStayAPairWhenTheIdCannotBeStored) {
    DataManager::busyTimeoutMs = 0;
    ASSERT_TRUE(store->SaveIdPwd("u01", "pw-one"));
    RawDatabase other(local());
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    LogCapture log;
    // Another user's login cannot be stored: the first pair stays remembered as it was.
    EXPECT_FALSE(store->SaveIdPwd("u02", "pw-two"));
    // Had the new password been kept, it would now stand beside the id of u01.
    EXPECT_EQ(store->GetSavedPwd(), "pw-one");
    EXPECT_FALSE(store->SetIsSaveInfo(false));
    // Forgetting forgets the password at once, even when the id must wait.
    EXPECT_FALSE(store->SaveIdPwd("", ""));
    EXPECT_EQ(store->GetSavedPwd(), "");
    EXPECT_EQ(log.AllText().find("pw-"), std::string::npos);
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    EXPECT_EQ(store->GetSavedId(), "u01");
    // The failed call stored no flag, so the default, true, still holds.
    EXPECT_TRUE(store->IsSaveInfo());
}

TEST_F(DataManagerTest, ReadOnlyStorageKeepsEverySettingReadableAndLosesNone) {
    BasicObject::userId = "u01";
    store->SetVal("TrainMin_15", "2");
    ASSERT_TRUE(store->SaveIdPwd("u01", "pw"));
    // The comparison at the end is made on the bytes, so even a change that leaves the rows equal
    // would be seen.
    const std::string before = ReadAll(local());
    // An update of the app brings a newer packaged copy, which cannot be written now.
    SetAge(packaged(), std::chrono::hours(1));
    DataManager::ResetRunState();
    // Comes after the times are set, which is itself a change to the folder's files.
    StorageFaults::MakeReadOnly(dataDir);
    LogCapture log;

    EXPECT_EQ(store->GetIntVal("TrainMin_15", 0), 2);
    EXPECT_EQ(store->GetSavedId(), "u01");
    EXPECT_EQ(store->GetStrVal("BluetoothName", "none"), "none");  // no row: the default, unstored
    store->SetVal("TrainMin_15", "3");
    EXPECT_FALSE(store->SaveIdPwd("u02", "pw2"));
    // The id u02 could not be stored, so the password of u01 stays with its id.
    EXPECT_EQ(store->GetSavedPwd(), "pw");
    EXPECT_TRUE(log.Contains("Settings: storing \"TrainMin_15\" failed"));
    EXPECT_TRUE(log.Contains("the older local file stays in use"));
    EXPECT_FALSE(log.Contains("damaged"));

    StorageFaults::Clear();
    EXPECT_EQ(ReadAll(local()), before);
    EXPECT_TRUE(StrayFiles().empty());
    // The notice is for a file that was set aside; storage that cannot be written does not raise
    // it.
    EXPECT_FALSE(store->TakeSettingsResetNotice());
}

TEST_F(DataManagerTest, ADamagedFileSetAsideIsToldOnceAndTheStoreGoesOn) {
    AtomicFile::Write(local(), "not a database");
    EXPECT_TRUE(store->IsSaveInfo());
    EXPECT_TRUE(store->TakeSettingsResetNotice());
    // Taking the notice clears it, so the user is told once for each damaged file.
    EXPECT_FALSE(store->TakeSettingsResetNotice());
    // Damaged again on a full disk: set aside, and the restored copy cannot be written.
    DataManager::ResetRunState();
    AtomicFile::Write(local(), "damaged again");
    // The damaged file is written first, since from here on no more bytes fit into the folder.
    // Setting it aside still works, as the check for two files below shows.
    StorageFaults::FillAfter(dataDir, 0);
    LogCapture log;
    EXPECT_EQ(store->GetSavedId(), "");
    EXPECT_TRUE(store->TakeSettingsResetNotice());
    EXPECT_TRUE(log.Contains("could not be restored"));
    int damaged = 0;
    for (auto& name : StrayFiles()) damaged += name.rfind("ProgramData.info.damaged-", 0) == 0;
    // The second damaged file has a name of its own and did not replace the first.
    EXPECT_EQ(damaged, 2);
}

// ---- the packaged database of the build ----

std::vector<std::string> SchemaOf(SqliteConnection& db) {
    // Gives one line for each table or index, sorted by name so that the order of creation does
    // not matter, and the user_version as the last line. Two databases with equal lists have the
    // same schema and version.
    std::vector<std::string> sql;
    SqliteStatement st(db, "SELECT type || ' ' || name || ': ' || sql FROM sqlite_master ORDER BY name");
    while (st.Step() == SQLITE_ROW) sql.push_back(*st.ColumnText(0));
    SqliteStatement v(db, "PRAGMA user_version");
    if (v.Step() == SQLITE_ROW) sql.push_back("user_version " + *v.ColumnText(0));
    return sql;
}

TEST(PackagedDatabase, BuildOutputAndTheAssetCopyCarryTheSchemaAndNoRows) {
    // The process id keeps test processes that run at the same time from using the same file.
    fs::path tmp = fs::temp_directory_path() / ("nt-schema-" + std::to_string(::getpid()) + ".db");
    fs::remove(tmp);
    int code = 0;
    std::string error;
    std::vector<std::string> expected;
    {
        // The expected list comes from a database made here from the schema text, so a change of
        // the schema without new packaged files fails the test. The block closes the database
        // before its file is removed.
        auto fresh = SqliteConnection::Create(tmp, code, error);
        ASSERT_EQ(fresh->Exec(kProgramDataSchema), SQLITE_OK);
        expected = SchemaOf(*fresh);
    }
    fs::remove(tmp);
    // An empty list would equal another empty one, and the comparisons below would then show
    // nothing.
    ASSERT_FALSE(expected.empty());
    for (fs::path file : {fs::path(NT_BINARY_DIR) / "packaged" / "ProgramData.info",
                          fs::path(NT_ASSET_DIR) / "ProgramData.info"}) {
        SCOPED_TRACE(file.string());
        auto db = SqliteConnection::Open(file, 0, code, error);
        ASSERT_TRUE(db) << error;
        EXPECT_EQ(SchemaOf(*db), expected);
        SqliteStatement count(*db, "SELECT count(*) FROM conf");
        ASSERT_EQ(count.Step(), SQLITE_ROW);
        EXPECT_EQ(*count.ColumnText(0), "0");
        std::vector<std::string> columns;
        SqliteStatement info(*db, "SELECT name, type FROM pragma_table_info('conf') ORDER BY cid");
        while (info.Step() == SQLITE_ROW) columns.push_back(*info.ColumnText(0) + " " + *info.ColumnText(1));
        // The order of the columns counts as well as their names: an INSERT without a column list,
        // like the one in RawDatabase, fills them by position.
        EXPECT_EQ(columns, (std::vector<std::string>{"key TEXT", "val TEXT", "userid TEXT"}));
    }
}

}  // namespace
