#pragma once
// The engine's preference store: small typed values by key (int, float, text), kept in a JSON
// file in the data folder. Changes live in memory until Save(), which replaces the file
// atomically. A missing file is an empty store; a damaged one is logged and read as empty.
// Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    // Loads the file now (when present). An empty path gives a store that lives in memory only.
    explicit PreferenceStore(std::filesystem::path file);

    // The store the app uses: the one set, else one on AppPaths::DataFolder()/kFileName,
    // opened on first use.
    static PreferenceStore& Current();
    // Replaces the current store; nullptr drops it (the next Current() opens the default).
    static void SetCurrent(std::shared_ptr<PreferenceStore> store);

    // A key of another type, or a missing key, reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Setting a key replaces its value and type.
    void SetInt(std::string_view key, int value);
    // A non-finite value is refused (it has no JSON form) and logged.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file. False, logged, when the file cannot be written.
    bool Save();

    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
