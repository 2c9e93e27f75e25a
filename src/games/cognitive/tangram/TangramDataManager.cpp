/*
 * Holds one stage record in memory and moves it to and from a slot file. SaveGameData writes the
 * record as it stands; LoadGameData fills a separate record and takes it over only when all four
 * keys are readable. Both build the path with FilePath, so the same slot text reaches the same
 * file.
 */
#include "games/cognitive/tangram/TangramDataManager.h"

#include "core/SafeFileName.h"
#include "platform/device/AppPaths.h"
#include "platform/device/AtomicFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonReader.h"

using platform::Json;

namespace {

// Collects into a local vector and moves it out only when each entry is a whole number. The length
// is not checked, so a caller may receive more or fewer than seven values, or none.
bool ReadInts(const Json& record, const char* key, std::vector<int>& out) {
    const Json* arr = platform::JsonReader::Member(record, key);
    if (!arr || !arr->is_array()) return false;
    std::vector<int> v;
    for (const Json& e : *arr) {
        auto n = platform::JsonReader::WholeNumber(e);
        if (!n) return false;
        v.push_back(*n);
    }
    out = std::move(v);
    return true;
}

}  // namespace

TangramDataManager* TangramDataManager::Instance() {
    if (TangramDataManager* m = instance_.get()) return m;
    platform::GameObject* go = platform::GameObject::Create("TangramDataManager");
    // Without this mark a scene change would destroy the object and the record it holds.
    platform::GameObject::DontDestroyOnLoad(go);
    instance_ = go->AddComponent<TangramDataManager>();
    return instance_.get();
}

std::string TangramDataManager::FilePath(const std::string& value) {
    return (platform::AppPaths::DataFolder() / "saves" / (std::string(GameDataFileName) + SafeFileName(value) + ".json"))
        .string();
}

bool TangramDataManager::SaveGameData(const std::string& value) {
    const Json j{{"dropZoneRotateZ", data.dropZoneRotateZ},
                 {"dropZonePosX", data.dropZonePosX},
                 {"dropZonePosY", data.dropZonePosY},
                 {"tangramFrameImage", data.tangramFrameImage}};
    if (!platform::AtomicFile::Write(FilePath(value), j.dump(4))) return false;
    platform::Log::Info("저장 완료");
    return true;
}

bool TangramDataManager::LoadGameData(const std::string& value) {
    // A slot without readable text returns false with no log line here; text that does not form a
    // record gets a warning below.
    auto text = platform::AtomicFile::Read(FilePath(value));
    if (!text) return false;
    auto j = platform::JsonReader::Parse(*text);
    Data d;
    const Json* name = j ? platform::JsonReader::Member(*j, "tangramFrameImage") : nullptr;
    // The test of j stands first, so the chain stops before an unparsed result is dereferenced.
    if (!j || !ReadInts(*j, "dropZoneRotateZ", d.dropZoneRotateZ) || !ReadInts(*j, "dropZonePosX", d.dropZonePosX) ||
        !ReadInts(*j, "dropZonePosY", d.dropZonePosY) || !name || !name->is_string()) {
        platform::Log::Warning("TangramDataManager: " + FilePath(value) + " holds no readable record");
        return false;
    }
    d.tangramFrameImage = name->get<std::string>();
    data = std::move(d);
    platform::Log::Info("불러오기 완료");
    return true;
}
