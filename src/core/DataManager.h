#pragma once
// The app's local store: settings that survive a restart in the SQLite file "ProgramData.info"
// (table `conf`: key, val, userid), a few choices kept in memory for the run, and the EEG
// record of the training in progress.
//
// Settings are device-wide ("SaveInfo", "SavedId", "SavedPwd") or belong to the signed-in user
// (every other key; the empty user id before anybody signs in). A read of a setting without a
// row stores the default and returns it. The remembered password ("SavedPwd") is kept only in
// the platform's protected credential store, whatever call reaches it; where there is none the
// password is not remembered.
//
// The database file is restored from the packaged copy in the asset folder when it is missing,
// when the packaged copy is newer (checked once per run), and when it is damaged (the damaged
// file is kept under another name). A statement that fails (a locked file, read-only or full
// storage) is logged and never taken for a missing row; the calls the screens must report to
// the trainee say whether they stored their value, and the store tells which record could not be
// written and why. Values and secrets are never logged. Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/BasicObject.h"

class SqliteConnection;

class DataManager : public BasicObject {
public:
    static inline platform::Ref<DataManager> instance;

    // ---- settings keys ----
    static inline const std::string KEY_SAVE_INFO = "SaveInfo";
    static inline const std::string KEY_SAVED_ID = "SavedId";
    static inline const std::string KEY_SAVED_PWD = "SavedPwd";
    static inline const std::string KEY_DEFAULT_LOGIN_LANG = "DefaultLoginSceneLang";
    static inline const std::string KEY_BLUETOOTH_ADDRESS = "BluetoothAddress";
    static inline const std::string KEY_BLUETOOTH_NAME = "BluetoothName";
    // Followed by the scene's build index ("TrainMin_15").
    static inline const std::string KEY_TRAINMIN = "TrainMin_";
    static inline const std::string KEY_SWELLINGBALL_BGMODE = "SwellingBallBGMode";

    // How long a statement waits for a lock held by another process (milliseconds).
    static inline int busyTimeoutMs = 250;

    std::string dbFileName = "ProgramData.info";
    // Minutes index of the current training scene (300 s x (index + 1)), 0 to 3.
    int iCurTrainMinOrder = 0;
    // The breathing pacer's breath-length choice: memory only, for the run.
    int iBreath_BreathSecOrder = 0;
    bool bSwellingBallBGMode = false;
    // Culture of the record's times: English day and month names whatever the machine's locale
    // (platform::WallClock::Format).
    const std::string ci = "en-US";

    // ---- the EEG record under construction ----
    std::string EquipmentName;
    std::string StartTime;
    std::string EndTime;
    std::string ChannelNumber;
    std::string SamplingRate;
    std::string TotalSample;
    std::string EEGData;

    DataManager() = default;
    // Not copied with its object: one store per run.
    DataManager(const DataManager&) = delete;

    // Set-up step: the first store registers as `instance`; a later one destroys its object.
    void Awake() override;
    void OnDestroy() override;

    // ---- settings ----
    std::string GetStrVal(const std::string& keyStr, const std::string& defStr);
    int GetIntVal(const std::string& keyStr, int defInt);
    bool GetBoolVal(const std::string& keyStr, bool defBool);
    void SetVal(const std::string& keyStr, const std::string& val);

    bool IsSaveInfo();
    // True when the flag was stored.
    bool SetIsSaveInfo(bool b);
    std::string GetSavedId();
    // The remembered password; empty when none is remembered.
    std::string GetSavedPwd();
    // Stores the id under "SavedId", then the password in the protected store (an empty
    // password forgets the remembered one). When the id cannot be stored, a new password is not
    // stored either (the remembered pair stays as it was), while forgetting always forgets the
    // password. True when the id was stored.
    bool SaveIdPwd(const std::string& id, const std::string& pwd);
    // True, once, after a damaged settings file was set aside and the settings started over
    // from their defaults.
    bool TakeSettingsResetNotice();

    // iCurTrainMinOrder from/to "TrainMin_" + the active scene's build index.
    void LoadTrainMinInfo();
    void SaveTrainMinInfo();
    // Only "SwellingBallBGMode" is loaded (into bSwellingBallBGMode); other keys do nothing.
    void LoadInfo(const std::string& key);
    void SaveInfo(const std::string& key, bool b);

    // True for "SaveInfo", "SavedId" and "SavedPwd".
    static bool IsDeviceWideKey(const std::string& key);

    // ---- the EEG record ----
    // What became of the record BuildEEGFile last finished.
    enum class RecordResult {
        None,         // no record finished since the last ReadyEEGFile (or ever)
        Written,
        NoSpace,      // the device's storage is full
        NotWritable,  // the data folder cannot be written (read-only, no permission)
        Failed,       // another reason (no usable key text, another file-system error)
    };
    // Begins a record: no blocks yet, the equipment name and the start time.
    void ReadyEEGFile();
    // Appends one block; blocks are joined by CR LF.
    void AddEEGData(const std::string& dat);
    // Finishes the record and writes it to TrainInfo.filePath (which lies in the record folder
    // `path`). False, logged, when nothing was written: no record was readied since the last
    // one was written, no file path, no usable key text, or a file-system error. The caller's
    // stop goes on either way.
    bool BuildEEGFile(const std::string& path, int totalSample);
    RecordResult LastRecordResult() const { return recordResult_; }

    // ---- files ----
    std::filesystem::path LocalDatabasePath() const;
    std::filesystem::path PackagedDatabasePath() const;

    // A new run of the app (tests): the once-per-run checks and messages start over.
    static void ResetRunState();

private:
    enum class Found { Row, NoRow, Failed };
    struct Lookup {
        Found found = Found::Failed;
        std::string value;
    };

    // The row of a setting; a missing row is stored with `def` in the same connection.
    // A failure is logged and stores nothing.
    Lookup ReadOrStore(const std::string& key, const std::string& def);
    bool Write(const std::string& key, const std::string& val);

    // The remembered password; no value when none is remembered or no protected store exists.
    std::optional<std::string> ReadSecret();
    void WriteSecret(const std::string& pwd);

    // Makes sure the local file exists and is current, then opens it; a damaged file is set
    // aside and replaced. Null on failure, with the result code in `code`.
    std::unique_ptr<SqliteConnection> OpenDatabase(int& code);
    bool EnsureDatabaseFile();
    bool RestoreFromPackaged(const char* why);
    bool CreateFromSchema(const std::filesystem::path& target);
    void SetAsideDamaged(const std::string& why);
    void RemoveClearTextPassword(SqliteConnection& db);

    // Runs one operation on a fresh connection; a damaged file is set aside and the operation
    // tried once more on the restored copy. Returns the operation's result code.
    template <class Op>
    int WithDatabase(const char* what, const std::string& key, Op&& op);

    bool bRecordReady = false;
    RecordResult recordResult_ = RecordResult::None;
    bool settingsReset_ = false;
};
