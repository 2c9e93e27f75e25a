/*
 * Keeps the app's settings in the SQLite table conf, the remembered password in the credential
 * store, and the text of the running EEG record in memory until it is written out. Settings calls
 * end in ReadOrStore or Write, which hand their SQL to WithDatabase; that opens a connection per
 * attempt through OpenDatabase, which checks the file and replaces a damaged one from the packaged
 * copy or the schema. RunState limits the costly checks to once per run. The record has its own
 * order: ReadyEEGFile, then AddEEGData for each block, then BuildEEGFile, which refuses to run
 * without a new ReadyEEGFile.
 */
#include "core/DataManager.h"

#include <sqlite3.h>

#include <charconv>
#include <fstream>
#include <system_error>
#include <utility>

#include "core/CryptManager.h"
#include "core/KVD.h"
#include "core/ProgramDataSchema.h"
#include "core/SqliteConnection.h"
#include "core/TrainInfo.h"
#include "platform/device/AppPaths.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/CredentialStore.h"
#include "platform/engine/Log.h"
#include "platform/time/WallClock.h"

namespace fs = std::filesystem;
using platform::Log;

namespace {

// What is done at most once per run of the app.
struct RunState {
    bool packagedAgeChecked = false;
    // Becomes true only when the checks pass, so a file put in place of a damaged one is checked
    // as well.
    bool integrityChecked = false;
    bool clearTextPasswordChecked = false;
    bool noProtectedStoreTold = false;
};

// One instance for the whole process; ResetRunState overwrites it with fresh flags, so that the
// next access repeats the once-per-run steps.
RunState& run() {
    static RunState state;
    return state;
}

constexpr const char* kRecordTimeFormat = "ddd MMM d HH:mm:ss yyyy";
constexpr int kMaxTrainMinOrder = 3;

std::string Quoted(const std::string& key) { return "\"" + key + "\""; }

std::string Why(int code) { return sqlite3_errstr(code); }

// What the log says of a damaged file: SQLite's own words for the failure, never its message's
// details, which quote the file's schema and rows (whatever bytes they hold). Messages about the
// app's own statements ("no such table: conf") name only the app's words and are kept.
std::string DamageReason(int code, const std::string& message) {
    // rfind with position 0 can match only at the start of the message, which makes it a prefix
    // test.
    if (message.rfind("no such table: ", 0) == 0 || message.rfind("no such column: ", 0) == 0) return message;
    if (message.rfind("integrity check: ", 0) == 0) return "the integrity check failed";
    if (message.rfind("written in a file format", 0) == 0) return message;
    return Why(code);
}

// The files SQLite keeps beside a database while it writes.
void RemoveSidecars(const fs::path& db) {
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path side = db;
        side += suffix;
        platform::AtomicFile::Remove(side, ec);
    }
}

// SQLite's own check of the whole file: SQLITE_OK when sound; otherwise a damage code, with the
// first problem found in `error`. A damaged index or page can hide rows from the lookups without
// any statement failing, so the first use of the file in a run checks it all (a few pages).
int CheckIntegrity(SqliteConnection& db, std::string& error) {
    // The argument 1 makes SQLite stop at the first problem, which is enough to condemn the file
    // and keeps the verdict to one row.
    SqliteStatement check(db, "PRAGMA integrity_check(1)");
    if (check.PrepareCode() != SQLITE_OK) return check.PrepareCode();
    const int step = check.Step();
    // A check that ends without giving any row has no verdict, which counts as corruption; other
    // step codes, such as a locked file, are passed on unchanged.
    if (step != SQLITE_ROW) return step == SQLITE_DONE ? SQLITE_CORRUPT : step;
    const std::string verdict = check.ColumnText(0).value_or(std::string());
    if (verdict == "ok") return SQLITE_OK;
    error = "integrity check: " + verdict;
    return SQLITE_CORRUPT;
}

// A database whose header names a write version SQLite does not know (byte 18 beyond 2) opens,
// reads and passes its integrity check, but takes no write: nothing can be stored in it and
// nothing in it wiped. For the app's own settings file that is damage.
int CheckWritableFormat(const fs::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    char header[20] = {};
    if (!in.read(header, sizeof header)) return SQLITE_OK;  // too short: SQLite tells that itself
    if (static_cast<unsigned char>(header[18]) <= 2) return SQLITE_OK;
    error = "written in a file format that cannot be written here";
    return SQLITE_CORRUPT;
}

// The whole text must be one decimal number that fits an int. "12" gives 12; "12a" stops at the
// "a", so end is not last and there is no value; an empty text, a leading space or a leading plus
// sign gives no value either.
std::optional<int> ParseWholeNumber(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void DataManager::Awake() {
    // The first manager to wake becomes the shared instance; a later one destroys its own object
    // and leaves the instance as it is.
    if (instance && instance.get() != this) {
        platform::GameObject::Destroy(gameObject());
    } else {
        instance = this;
    }
    platform::GameObject::DontDestroyOnLoad(gameObject());
}

void DataManager::OnDestroy() {
    // Only the registered manager clears the instance; the end of a discarded duplicate must not
    // take the live one away.
    if (instance.get() == this) instance.reset();
}

void DataManager::ResetRunState() { run() = RunState{}; }

// These keys are stored with an empty userid and looked up by key alone, so they can be read
// before anyone has logged in and are shared by all users of the device.
bool DataManager::IsDeviceWideKey(const std::string& key) {
    return key == KEY_SAVE_INFO || key == KEY_SAVED_ID || key == KEY_SAVED_PWD;
}

fs::path DataManager::LocalDatabasePath() const {
    fs::path folder = platform::AppPaths::DataFolder();
    // An empty path stands for "no data folder"; EnsureDatabaseFile tests for it before anything
    // is opened.
    return folder.empty() ? fs::path() : folder / dbFileName;
}

fs::path DataManager::PackagedDatabasePath() const {
    return platform::AppPaths::AssetFolder() / dbFileName;
}

// ---------------------------------------------------------------- settings

std::string DataManager::GetStrVal(const std::string& keyStr, const std::string& defStr) {
    // The password key never reaches the conf table from here; without this branch ReadOrStore
    // would insert a row for it in clear text.
    if (keyStr == KEY_SAVED_PWD) return ReadSecret().value_or(defStr);
    Lookup row = ReadOrStore(keyStr, defStr);
    // With no row, ReadOrStore has just stored the default, and on failure nothing was stored;
    // both cases answer with the caller's default.
    return row.found == Found::Row ? row.value : defStr;
}

int DataManager::GetIntVal(const std::string& keyStr, int defInt) {
    if (keyStr == KEY_SAVED_PWD) return ParseWholeNumber(ReadSecret().value_or("")).value_or(defInt);
    // Numbers are kept as text. With a default of 2 and no row yet, "2" is inserted and 2
    // returned; a later call with another default still gets 2.
    Lookup row = ReadOrStore(keyStr, std::to_string(defInt));
    if (row.found != Found::Row) return defInt;
    if (auto value = ParseWholeNumber(row.value)) return *value;
    Log::Warning("Settings: " + Quoted(keyStr) + " holds no whole number; the default is used");
    return defInt;
}

bool DataManager::GetBoolVal(const std::string& keyStr, bool defBool) {
    // Only the number 1 means true: a stored 5 gives false even when the default is true, whereas
    // a text that is no number gives the default.
    return GetIntVal(keyStr, defBool ? 1 : 0) == 1;
}

void DataManager::SetVal(const std::string& keyStr, const std::string& val) {
    if (keyStr == KEY_SAVED_PWD) {
        WriteSecret(val);
        return;
    }
    Write(keyStr, val);
}

bool DataManager::IsSaveInfo() { return GetBoolVal(KEY_SAVE_INFO, true); }

bool DataManager::SetIsSaveInfo(bool b) { return Write(KEY_SAVE_INFO, b ? "1" : "0"); }

std::string DataManager::GetSavedId() { return GetStrVal(KEY_SAVED_ID, ""); }

std::string DataManager::GetSavedPwd() { return ReadSecret().value_or(std::string()); }

bool DataManager::SaveIdPwd(const std::string& id, const std::string& pwd) {
    const bool stored = Write(KEY_SAVED_ID, id);
    // A password is remembered only together with its id; forgetting never waits for the file.
    if (stored || pwd.empty()) {
        // An empty password reaches WriteSecret even when the id could not be stored, so a request
        // to forget is carried out regardless of the database.
        WriteSecret(pwd);
    } else {
        Log::Warning("Settings: the id could not be stored, so the password is not remembered either");
    }
    return stored;
}

// Reading the notice also clears it, so one reset of the settings is reported to one caller.
bool DataManager::TakeSettingsResetNotice() { return std::exchange(settingsReset_, false); }

void DataManager::LoadTrainMinInfo() {
    // The scene's build index is part of the key, so each scene keeps its own choice: in scene 6
    // the key is KEY_TRAINMIN followed by "6".
    const std::string key = KEY_TRAINMIN + std::to_string(GetCurrentSceneIndex());
    int order = GetIntVal(key, 0);
    // The stored row is left alone: a 4 is read as 0 here each time until SaveTrainMinInfo
    // overwrites it.
    if (order < 0 || order > kMaxTrainMinOrder) {
        Log::Warning("Settings: " + Quoted(key) + " holds no minutes index from 0 to 3; 0 is used");
        order = 0;
    }
    iCurTrainMinOrder = order;
}

void DataManager::SaveTrainMinInfo() {
    SetVal(KEY_TRAINMIN + std::to_string(GetCurrentSceneIndex()), std::to_string(iCurTrainMinOrder));
}

void DataManager::LoadInfo(const std::string& key) {
    // This is the one key that has a member to load into; other keys are ignored without a read,
    // so no default is stored for them.
    if (key == KEY_SWELLINGBALL_BGMODE) bSwellingBallBGMode = GetBoolVal(key, false);
}

// Only the stored value changes; the member that LoadInfo fills keeps its value until the next
// load.
void DataManager::SaveInfo(const std::string& key, bool b) { SetVal(key, b ? "1" : "0"); }

// ---------------------------------------------------------------- the remembered password

std::optional<std::string> DataManager::ReadSecret() {
    auto& store = platform::CredentialStore::Current();
    // An unavailable store reads like a password never saved, so callers fall back to their
    // default or to an empty text.
    if (!store.Available()) return std::nullopt;
    return store.Get(KEY_SAVED_PWD);
}

void DataManager::WriteSecret(const std::string& pwd) {
    auto& store = platform::CredentialStore::Current();
    // An empty password means "forget it": the entry is erased, not replaced by an empty one.
    if (pwd.empty()) {
        store.Erase(KEY_SAVED_PWD);
        return;
    }
    if (store.Available() && store.Put(KEY_SAVED_PWD, pwd)) return;
    // Nothing stale stays remembered in place of the new password.
    store.Erase(KEY_SAVED_PWD);
    // The exchange sets the flag and returns its old value, so the warning appears once per run
    // however often a password is saved.
    if (!std::exchange(run().noProtectedStoreTold, true)) {
        Log::Warning("No protected credential store is available: the password is not remembered");
    }
}

// ---------------------------------------------------------------- statements

template <class Op>
int DataManager::WithDatabase(const char* what, const std::string& key, Op&& op) {
    int rc = SQLITE_CANTOPEN;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<SqliteConnection> db = OpenDatabase(rc);
        // The operation may run a second time on a new connection after the file was replaced, so
        // it has to be repeatable from its start and must report failure through its return code.
        if (db) rc = op(*db);
        if (rc == SQLITE_OK) return rc;
        // The message belongs to the connection, so it is copied before the connection is dropped;
        // that in turn has to happen before the file is renamed.
        std::string message = db ? db->LastError() : std::string(Why(rc));
        db.reset();
        // OpenDatabase already deals with damage it finds itself; this covers damage first met
        // while the operation runs. A second failure is only logged, so replacing the file cannot
        // go on in a loop.
        if (attempt == 0 && SqliteCodeMeansDamaged(rc)) {
            SetAsideDamaged(DamageReason(rc, message));
            continue;
        }
        break;
    }
    Log::Error(std::string("Settings: ") + what + " " + Quoted(key) + " failed (" + Why(rc) + ")");
    return rc;
}

DataManager::Lookup DataManager::ReadOrStore(const std::string& key, const std::string& def) {
    const bool deviceWide = IsDeviceWideKey(key);
    // The owner goes into the userid column: empty for a device-wide key, otherwise the id of the
    // current user, which separates the users' rows.
    const std::string owner = deviceWide ? std::string() : userId;
    Lookup out;
    int rc = WithDatabase("reading", key, [&](SqliteConnection& db) {
        // Should a key have several rows, the lowest rowid wins, so repeated reads agree on the
        // same one. The texts are bound as parameters, so quotes in a key or user id cannot alter
        // the statement.
        SqliteStatement select(db, deviceWide
                                       ? "SELECT val FROM conf WHERE key = ?1 ORDER BY rowid LIMIT 1"
                                       : "SELECT val FROM conf WHERE key = ?1 AND userid = ?2 "
                                         "ORDER BY rowid LIMIT 1");
        if (select.PrepareCode() != SQLITE_OK) return select.PrepareCode();
        select.Bind(1, key);
        if (!deviceWide) select.Bind(2, owner);
        int step = select.Step();
        if (step == SQLITE_ROW) {
            out.found = Found::Row;
            out.value = select.ColumnText(0).value_or(std::string());
            return SQLITE_OK;
        }
        // Only SQLITE_DONE proves that the row is absent. Any other code is an error, and
        // inserting the default after it could add a second row beside an existing one.
        if (step != SQLITE_DONE) return step;
        // First use: the default becomes the stored value.
        SqliteStatement insert(db, "INSERT INTO conf VALUES (?1, ?2, ?3)");
        if (insert.PrepareCode() != SQLITE_OK) return insert.PrepareCode();
        insert.Bind(1, key);
        insert.Bind(2, def);
        insert.Bind(3, owner);
        int done = insert.Step();
        if (done != SQLITE_DONE) return done;
        out.found = Found::NoRow;
        return SQLITE_OK;
    });
    // Failed is set last, so it overrides whatever the operation noted before it failed; the
    // getters then use the default.
    if (rc != SQLITE_OK) {
        out.found = Found::Failed;
        Log::Warning("Settings: the default of " + Quoted(key) + " is used and nothing is stored");
    }
    return out;
}

bool DataManager::Write(const std::string& key, const std::string& val) {
    const bool deviceWide = IsDeviceWideKey(key);
    const std::string owner = deviceWide ? std::string() : userId;
    int rc = WithDatabase("storing", key, [&](SqliteConnection& db) {
        // IMMEDIATE takes the write lock before the test for the row, so no other connection can
        // insert the same key between the test and the change. An early return below skips the
        // COMMIT, and the unfinished transaction is not kept.
        if (int begin = db.Exec("BEGIN IMMEDIATE"); begin != SQLITE_OK) return begin;
        bool exists = false;
        {
            SqliteStatement test(db, deviceWide ? "SELECT 1 FROM conf WHERE key = ?1 LIMIT 1"
                                                : "SELECT 1 FROM conf WHERE key = ?1 AND userid = ?2 LIMIT 1");
            if (test.PrepareCode() != SQLITE_OK) return test.PrepareCode();
            test.Bind(1, key);
            if (!deviceWide) test.Bind(2, owner);
            int step = test.Step();
            if (step != SQLITE_ROW && step != SQLITE_DONE) return step;
            exists = step == SQLITE_ROW;
        }
        {
            // The UPDATE has no LIMIT: if a key has several rows they all get the new value, and
            // it does not matter which one ReadOrStore picks. The INSERT relies on the column
            // order key, val, userid.
            SqliteStatement change(db, exists ? (deviceWide ? "UPDATE conf SET val = ?2 WHERE key = ?1"
                                                            : "UPDATE conf SET val = ?2 WHERE key = ?1 AND userid = ?3")
                                              : "INSERT INTO conf VALUES (?1, ?2, ?3)");
            if (change.PrepareCode() != SQLITE_OK) return change.PrepareCode();
            change.Bind(1, key);
            change.Bind(2, val);
            // The device-wide UPDATE has just two parameters; the INSERT and the per-user UPDATE
            // also need ?3.
            if (!exists || !deviceWide) change.Bind(3, owner);
            int done = change.Step();
            if (done != SQLITE_DONE) return done;
        }
        return db.Exec("COMMIT");
    });
    return rc == SQLITE_OK;
}

// ---------------------------------------------------------------- the database file

std::unique_ptr<SqliteConnection> DataManager::OpenDatabase(int& code) {
    code = SQLITE_CANTOPEN;
    if (!EnsureDatabaseFile()) return nullptr;
    const fs::path local = LocalDatabasePath();
    // Up to three files are tried: the local one, then the copy RestoreFromPackaged puts in its
    // place, then one made from the schema. A file that fails for a reason other than damage ends
    // the loop at once and is left untouched.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string error;
        bool damaged = false;
        auto db = SqliteConnection::Open(local, busyTimeoutMs, code, error);
        if (db) {
            // Deleted rows leave no old text behind in the file.
            db->Exec("PRAGMA secure_delete = ON");
            // The probe is prepared but never stepped: compiling it is enough to show that the
            // table and its three columns exist, and LIMIT 0 asks for no rows.
            SqliteStatement probe(*db, "SELECT key, val, userid FROM conf LIMIT 0");
            code = probe.PrepareCode();
            if (code == SQLITE_OK && !run().integrityChecked) {
                // The cheap header test comes first; the full integrity check runs only if the
                // header allows writing.
                code = CheckWritableFormat(local, error);
                if (code == SQLITE_OK) code = CheckIntegrity(*db, error);
                run().integrityChecked = code == SQLITE_OK;
            }
            if (code == SQLITE_OK) {
                if (!run().clearTextPasswordChecked) RemoveClearTextPassword(*db);
                return db;
            }
            if (error.empty()) error = db->LastError();
            // A file without the settings table is as unusable as one that is no database.
            damaged = SqliteCodeMeansDamaged(code) || (code & 0xFF) == SQLITE_ERROR;
        } else {
            damaged = SqliteCodeMeansDamaged(code);
        }
        // The connection must be closed before the file under it is renamed or removed.
        db.reset();
        if (!damaged) return nullptr;  // locked, unreadable: the caller logs it
        if (attempt == 0) {
            SetAsideDamaged(DamageReason(code, error));
        } else if (attempt == 1) {
            Log::Error("The packaged settings database is not usable either; a new one is made");
            std::error_code ec;
            platform::AtomicFile::Remove(local, ec);
            RemoveSidecars(local);
            if (!CreateFromSchema(local)) return nullptr;
        }
    }
    // All three files were damaged. The caller gets a plain "cannot open" instead of the last
    // damage code.
    code = SQLITE_CANTOPEN;
    return nullptr;
}

bool DataManager::EnsureDatabaseFile() {
    const fs::path local = LocalDatabasePath();
    if (local.empty() || !platform::AppPaths::EnsureDataFolder()) {
        Log::Error("Settings: no data folder; settings are not kept");
        return false;
    }
    std::error_code ec;
    // A missing file needs no age check; the restore decides alone whether there is a database to
    // open.
    if (!fs::exists(local, ec)) return RestoreFromPackaged("was missing");
    // An update of the app brings a newer packaged copy: it replaces the local file, once.
    if (!std::exchange(run().packagedAgeChecked, true)) {
        const fs::path packaged = PackagedDatabasePath();
        std::error_code e1, e2;
        // Each time has its own error code, and both must have been read for the comparison to
        // count. Without a packaged copy e1 is set, so the local file is kept.
        auto packagedTime = fs::last_write_time(packaged, e1);
        auto localTime = fs::last_write_time(local, e2);
        // When the newer copy cannot be written (read-only or full storage), the local file
        // stays in use: its settings are still there to be read.
        if (!e1 && !e2 && packagedTime > localTime && !RestoreFromPackaged("was older than the packaged copy"))
            Log::Warning("Settings database: the older local file stays in use");
    }
    return true;
}

bool DataManager::RestoreFromPackaged(const char* why) {
    const fs::path local = LocalDatabasePath();
    const fs::path packaged = PackagedDatabasePath();
    // A journal left beside the old file must never be rolled into the new one.
    RemoveSidecars(local);
    // The copy is read in full before the local file is touched, so a missing packaged file is
    // noticed while there is still a choice.
    std::optional<std::string> bytes = platform::AtomicFile::Read(packaged);
    if (!bytes) {
        Log::Warning("Settings database " + std::string(why) + "; no packaged copy at " +
                     packaged.string() + ", a new one is made");
        std::error_code ec;
        // The old local file is removed first, as the new database is to take its name; if the
        // schema step then fails, there is no settings file until a later call.
        platform::AtomicFile::Remove(local, ec);
        return CreateFromSchema(local);
    }
    if (!platform::AtomicFile::Write(local, *bytes)) {
        Log::Error("Settings database " + std::string(why) + " and could not be restored");
        return false;
    }
    Log::Info("Settings database " + std::string(why) + "; restored from the packaged copy");
    return true;
}

bool DataManager::CreateFromSchema(const fs::path& target) {
    fs::path temp = target;
    // The database is built under a neighbouring name and renamed when complete, so a half-made
    // schema never stands under the real name. A leftover from an earlier attempt is removed
    // first.
    temp += ".new";
    std::error_code ec;
    platform::AtomicFile::Remove(temp, ec);
    int code = SQLITE_OK;
    std::string error;
    {
        // The enclosing braces close the connection before the rename below, which must move a
        // finished file that nobody has open.
        auto db = SqliteConnection::Create(temp, code, error);
        if (db) {
            code = db->Exec(kProgramDataSchema);
            if (code != SQLITE_OK) error = db->LastError();
        }
    }
    if (code == SQLITE_OK) platform::AtomicFile::Rename(temp, target, ec);
    // Either the SQLite steps or the rename may have failed; in both cases the temporary file is
    // removed. For a failed rename the SQLite text is empty, so the log uses the system's message.
    if (code != SQLITE_OK || ec) {
        std::error_code ignored;
        platform::AtomicFile::Remove(temp, ignored);
        Log::Error("A new settings database could not be made at " + target.string() + " (" +
                   (error.empty() ? ec.message() : error) + ")");
        return false;
    }
    return true;
}

void DataManager::SetAsideDamaged(const std::string& why) {
    const fs::path local = LocalDatabasePath();
    const std::string stamp = platform::WallClock::NowText("yyyyMMddHHmmss");
    fs::path aside;
    std::error_code ec;
    // The stamp has a resolution of one second. A second damaged file within the same second gets
    // "-2" after the stamp, the next "-3", so an earlier one is not overwritten.
    for (int n = 1;; ++n) {
        aside = local;
        aside += ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : std::string());
        if (!fs::exists(aside, ec)) break;
    }
    // Set before the rename, so the user can be told about the reset whether or not the old file
    // could be kept.
    settingsReset_ = true;
    platform::AtomicFile::Rename(local, aside, ec);
    if (ec) {
        Log::Error("Settings database is damaged (" + why + ") and could not be set aside (" +
                   ec.message() + ")");
        // A file that cannot be renamed is deleted instead, so that the next open does not meet
        // the same damage again.
        platform::AtomicFile::Remove(local, ec);
    } else {
        fs::path journal = local;
        // The journal follows its database under the matching name, since SQLite pairs the two by
        // name. This has to come before RestoreFromPackaged, which deletes the files left beside
        // the local one.
        journal += "-journal";
        fs::path journalAside = aside;
        journalAside += "-journal";
        if (fs::exists(journal, ec)) platform::AtomicFile::Rename(journal, journalAside, ec);
        Log::Error("Settings database is damaged (" + why + "); it is kept as " +
                   aside.filename().string() + " and the settings start from their defaults");
    }
    // The result is not needed here: the callers open the database again and find out for
    // themselves whether a usable file is there.
    RestoreFromPackaged("was damaged");
}

void DataManager::RemoveClearTextPassword(SqliteConnection& db) {
    // Set before the work, so the removal is tried once per run, even if it fails below.
    run().clearTextPasswordChecked = true;
    std::optional<std::string> found;
    {
        SqliteStatement select(db, "SELECT val FROM conf WHERE key = ?1 ORDER BY rowid LIMIT 1");
        select.Bind(1, KEY_SAVED_PWD);
        // A NULL value becomes an empty text, so the row still counts as found and is deleted.
        if (select.Step() == SQLITE_ROW) found = select.ColumnText(0).value_or(std::string());
    }
    if (!found) return;
    auto& store = platform::CredentialStore::Current();
    bool moved = false;
    // A password already in the store wins over the one in the database; the older text is moved
    // only into an empty place.
    if (!found->empty() && store.Available() && !store.Get(KEY_SAVED_PWD))
        moved = store.Put(KEY_SAVED_PWD, *found);
    // The rows go whether or not the password was moved, for every user id, because clear text
    // must not stay in the file. If the store is unavailable, the password is forgotten.
    SqliteStatement remove(db, "DELETE FROM conf WHERE key = ?1");
    remove.Bind(1, KEY_SAVED_PWD);
    if (remove.Step() != SQLITE_DONE) {
        Log::Error("Settings: a remembered password in the settings database could not be removed");
        return;
    }
    Log::Warning(moved ? "Settings: a remembered password was moved from the settings database "
                         "to the protected credential store"
                       : "Settings: a remembered password was removed from the settings database");
}

// ---------------------------------------------------------------- the EEG record

void DataManager::ReadyEEGFile() {
    // The last record's memory is kept for this one: a record grows by a block a second, and
    // memory reused costs no page faults (the last record is held between trainings anyway).
    EEGData.clear();
    // None stays the result until a file is attempted, so the previous training's outcome is not
    // taken for this one's.
    recordResult_ = RecordResult::None;
    EquipmentName = bXvVersion ? "R41 XV" : "R41 BT";
    StartTime = platform::WallClock::NowText(kRecordTimeFormat) + " Start Time";
    bRecordReady = true;
}

void DataManager::AddEEGData(const std::string& dat) {
    // The line break goes before each block except the first, so the text neither starts nor ends
    // with one: blocks X and Y give X CR LF Y.
    if (!EEGData.empty()) EEGData += "\r\n";
    EEGData += dat;
}

bool DataManager::BuildEEGFile(const std::string& /*path: the record folder*/, int totalSample) {
    // The exchange uses up the permission given by ReadyEEGFile, even when the method returns
    // early below; a second call for the same record writes nothing.
    if (!std::exchange(bRecordReady, false)) {
        Log::Warning("EEG record: no record was begun since the last file; nothing is written");
        return false;
    }
    EndTime = platform::WallClock::NowText(kRecordTimeFormat) + " End Time";
    ChannelNumber = "Channel Number: 2";
    SamplingRate = "Sample Per Line: 250";
    TotalSample = "Total Sample: " + std::to_string(totalSample);

    TrainInfo* info = TrainInfo::instance.get();
    // No training object and an empty path are treated alike: the record is dropped without an
    // error and recordResult_ stays None.
    const std::string filePath = info ? info->filePath : std::string();
    if (filePath.empty()) {
        Log::Info("EEG record: the training has no record file path; nothing is written");
        return false;
    }
    // The record keeps its blocks between trainings: they move into the file's record and back.
    KVD record{EquipmentName, StartTime, EndTime, ChannelNumber, SamplingRate, TotalSample,
               std::move(EEGData)};
    // Asked before saving because it decides below whether a file write was attempted at all.
    const bool keyUsable = CryptManager::HasUsableKey();
    bool written = CryptManager::SaveKVDFile(record, filePath);
    // The blocks come back on success and on failure alike, so EEGData still holds the record and
    // its memory can be used again.
    EEGData = std::move(record.EEGData);
    recordResult_ = written ? RecordResult::Written : RecordResult::Failed;
    // Without a usable key SaveKVDFile returns before it opens a file, so the last write error
    // would say nothing about this record and the result stays Failed.
    if (!written && keyUsable) {
        const std::error_code why = platform::AtomicFile::LastWriteError();
        if (why == std::errc::no_space_on_device || why == std::errc::file_too_large)
            recordResult_ = RecordResult::NoSpace;
        else if (why == std::errc::read_only_file_system || why == std::errc::permission_denied ||
                 why == std::errc::operation_not_permitted)
            recordResult_ = RecordResult::NotWritable;
        // The file is not there under its name; what is lost is this training's EEG.
        Log::Error("EEG record: the record of this training is not saved (" +
                   (why ? why.message() : std::string("write failed")) + ")");
    }
    return written;
}
