#pragma once
// An optional store of one stage record in the persistent data folder, under
// "saves/GameData<value>.json" (indented JSON). Made on first use on its own object
// "TangramDataManager", kept across scene loads. The training does not use it.
#include <string>
#include <vector>

#include "core/BasicObject.h"
#include "platform/json/Json.h"

class TangramDataManager : public BasicObject {
public:
    static constexpr const char* GameDataFileName = "GameData";

    // A stage record as the store keeps it (whole-number positions); seven zeros when new.
    struct Data {
        std::vector<int> dropZoneRotateZ = std::vector<int>(7, 0);
        std::vector<int> dropZonePosX = std::vector<int>(7, 0);
        std::vector<int> dropZonePosY = std::vector<int>(7, 0);
        std::string tangramFrameImage;
    };

    Data data;

    static TangramDataManager* Instance();

    // Writes `data`; false (logged) when the file cannot be written.
    bool SaveGameData(const std::string& value);
    // Reads the file into `data` when it exists and holds a readable record; false otherwise
    // (`data` unchanged).
    bool LoadGameData(const std::string& value);
    // The file of a slot (the slot text cleaned for a file name).
    static std::string FilePath(const std::string& value);

private:
    static inline platform::Ref<TangramDataManager> instance_;
};
