// The settings database "ProgramData.info" as hostile bytes in the data folder, used through
// the settings store as the app uses it at start (the remembered login, a scene's minutes, a
// stored band). Whatever the file holds: the store ends up working (a value stored reads back),
// a file set aside as damaged keeps every byte it had, the file in use passes SQLite's integrity
// check, no remembered password stays in it in the clear, and no value reaches the log.
//
// Input: the file's bytes.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "core/BasicObject.h"
#include "core/DataManager.h"
#include "platform/device/AppPaths.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The first column of the first row of a query on the file, read-only; "" without a row.
std::string Query(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string out = "<no database>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        out = "<no statement>";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            out.clear();
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
                out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

const std::string kBand = "Tervalon R41-7Q3Z9";  // a value to look for in the log

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = fuzz::FreshApp();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const fs::path file = folder / "ProgramData.info";
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    platform::LogCapture log;
    auto* store = platform::GameObject::Create("DataManager")->AddComponent<DataManager>();
    store->IsSaveInfo();
    store->GetSavedId();
    BasicObject::userId = "u1";
    store->LoadTrainMinInfo();
    NT_FUZZ_CHECK(store->iCurTrainMinOrder >= 0 && store->iCurTrainMinOrder <= 3, "a minutes index out of range");
    store->SetVal(DataManager::KEY_BLUETOOTH_NAME, kBand);
    NT_FUZZ_CHECK(store->GetStrVal(DataManager::KEY_BLUETOOTH_NAME, "") == kBand, "a stored value does not read back");
    store->SetIsSaveInfo(false);
    NT_FUZZ_CHECK(!store->IsSaveInfo(), "a stored device-wide value does not read back");

    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ProgramData.info.damaged-", 0) == 0 && name.find("-journal") == std::string::npos)
            NT_FUZZ_CHECK(ReadAll(entry.path()) == bytes, "the damaged file set aside lost bytes");
    }
    NT_FUZZ_CHECK(Query(file, "PRAGMA integrity_check") == "ok", "the settings file in use is not sound");
    NT_FUZZ_CHECK(Query(file, "SELECT count(*) FROM conf WHERE key = 'SavedPwd'") == "0",
                  "a remembered password stays in the settings file");
    NT_FUZZ_CHECK(!log.Contains(kBand), "a setting's value reached the log");
    return 0;
}

void fuzz::WriteSeeds(SeedWriter& seeds) {
    const fs::path packaged = platform::AppPaths::AssetFolder() / "ProgramData.info";
    seeds.Add("packaged", ReadAll(packaged));
    // A file the store has used: rows of the device and of a user, and a password in the clear
    // as an older version kept it.
    const fs::path folder = fuzz::FreshApp();
    auto* store = platform::GameObject::Create("DataManager")->AddComponent<DataManager>();
    store->SaveIdPwd("demo", "");
    BasicObject::userId = "demo";
    store->SetVal(DataManager::KEY_TRAINMIN + "15", "2");
    store->SetVal(DataManager::KEY_BLUETOOTH_NAME, "Tervalon R41-0001");
    store->SetVal(DataManager::KEY_DEFAULT_LOGIN_LANG, "1");
    sqlite3* db = nullptr;
    sqlite3_open((folder / "ProgramData.info").c_str(), &db);
    sqlite3_exec(db, "INSERT INTO conf VALUES ('SavedPwd', 'secret', '')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const std::string used = ReadAll(folder / "ProgramData.info");
    seeds.Add("used", used);
    seeds.Add("cut-short", used.substr(0, used.size() / 2));
    seeds.Add("header-only", used.substr(0, 100));
}
