/*
 * Holds typed preferences in a map that the constructor fills from a JSON file and that getters
 * and setters work on without touching the disk. Save writes the whole map back, so a change that
 * is not followed by Save is lost with the object. The JSON type of each entry carries the C++
 * type: Load picks int, float or text from it, and Save must write a form that Load reads back as
 * the same type. One shared instance, made on first use, serves callers of Current.
 */
#include "platform/device/PreferenceStore.h"

#include <climits>
#include <cmath>
#include <limits>

#include "platform/device/AppPaths.h"
#include "platform/device/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonReader.h"

namespace platform {
namespace {

// A function-local static is built on the first call, so the holder is ready whenever Current or
// SetCurrent runs, even during static initialisation.
std::shared_ptr<PreferenceStore>& current() {
    static std::shared_ptr<PreferenceStore> store;
    return store;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

PreferenceStore& PreferenceStore::Current() {
    auto& store = current();
    if (!store) {
        // An empty folder is passed on as it is: joined with kFileName it would become a relative
        // path, and the file would land in the working directory.
        std::filesystem::path folder = AppPaths::DataFolder();
        // Without a data folder the store lives in memory only (Save reports the failure).
        store = std::make_shared<PreferenceStore>(folder.empty() ? folder : folder / kFileName);
    }
    return *store;
}

// A reference obtained from Current() earlier stays valid only while someone else still owns the
// old store.
void PreferenceStore::SetCurrent(std::shared_ptr<PreferenceStore> store) {
    current() = std::move(store);
}

void PreferenceStore::Load() {
    values_.clear();
    if (file_.empty()) return;
    std::error_code ec;
    // With the error code overload a failed check does not throw; it counts as a missing file and
    // gives an empty store.
    if (!std::filesystem::exists(file_, ec)) return;
    std::optional<std::string> text = AtomicFile::Read(file_);
    std::optional<Json> doc = text ? JsonReader::Parse(*text) : std::nullopt;
    if (!doc || !doc->is_object()) {
        Log::Warning("Preference file " + file_.string() +
                     " is damaged or unreadable; starting with empty preferences");
        return;
    }
    int skipped = 0;
    for (const auto& [key, value] : doc->items()) {
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else if (std::optional<int> i = JsonReader::Integer(value)) {
            // An integer that yields no int here is not a floating-point number either, so it is
            // counted as skipped, not turned into a float.
            values_[key] = *i;
        } else if (value.is_number_float() &&
                   std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            // A real beyond a float's range would read as an infinity: dropped instead.
            values_[key] = static_cast<float>(value.get<double>());
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        Log::Warning("Preference file " + file_.string() + ": " + std::to_string(skipped) +
                     " entries of no known type were dropped");
    }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // No conversion between types takes place: after SetFloat("k", 2.0f), GetInt("k", 7) gives 7.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // The refusal leaves an earlier value of the key in place.
    if (!std::isfinite(value)) {
        Log::Warning("Preference " + std::string(key) + ": a non-finite number is not stored");
        return;
    }
    values_.insert_or_assign(std::string(key), value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    // Looking up first lets the map search by string_view without building a string; a missing key
    // is ignored.
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void PreferenceStore::DeleteAll() { values_.clear(); }

bool PreferenceStore::Save() {
    if (file_.empty()) {
        Log::Error("Preferences were not saved: there is no data folder");
        return false;
    }
    Json doc = Json::object();
    for (const auto& entry : values_) {
        const auto& key = entry.first;
        std::visit(
            [&doc, &key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>) {
                    // Keep a real a real in the file, even when whole (2.0 stays a float).
                    doc[key] = static_cast<double>(v);
                } else {
                    doc[key] = v;
                }
            },
            entry.second);
    }
    // Invalid UTF-8 in a key or text is replaced rather than thrown on.
    std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace);
    text.push_back('\n');
    // A failed write leaves the values in memory, so Save can be called again.
    if (!AtomicFile::Write(file_, text)) {
        Log::Error("Preferences were not saved to " + file_.string());
        return false;
    }
    return true;
}

}  // namespace platform
