// The tangram stage file from a hostile "TangramData/TangramData" resource, read by the stage
// reader as the tangram scene reads it. Every stage taken has its seven zones with turns of
// whole degrees in range, finite positions within the canvas's reach and a picture name; a
// stage written back as the app writes stages reads back the same.
//
// Input: the resource's bytes.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "games/cognitive/tangram/TangramData.h"
#include "games/cognitive/tangram/TangramJsonReader.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/device/AppPaths.h"
#include "platform/media/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshApp();
    const auto assets = fuzz::EmptyFolder("assets");
    std::filesystem::create_directories(assets / "TangramData");
    {
        std::ofstream out(assets / "TangramData" / "TangramData.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::Resources::SetRoot(assets);

    auto* reader = platform::GameObject::Create("TangramJsonReader")->AddComponent<TangramJsonReader>();
    NT_FUZZ_CHECK(reader->StageCount() == static_cast<int>(reader->dataList.Body.size()), "the stage count");
    for (const TangramData& stage : reader->dataList.Body) {
        for (int z = 0; z < TangramData::kZones; ++z) {
            const auto i = static_cast<std::size_t>(z);
            NT_FUZZ_CHECK(stage.dropZoneRotateZ[i] >= -360 && stage.dropZoneRotateZ[i] <= 360, "a turn out of range");
            NT_FUZZ_CHECK(std::isfinite(stage.dropZonePosX[i]) && std::isfinite(stage.dropZonePosY[i]) &&
                              std::fabs(stage.dropZonePosX[i]) <= 1e6f && std::fabs(stage.dropZonePosY[i]) <= 1e6f,
                          "a position that is not a usable number");
        }
        NT_FUZZ_CHECK(!stage.tangramFrameImage.empty(), "a stage without its picture");
        std::string why;
        const auto again = TangramData::FromJson(platform::Json::parse(stage.ToJson().dump()), why);
        NT_FUZZ_CHECK(again && again->dropZoneRotateZ == stage.dropZoneRotateZ &&
                          again->dropZonePosX == stage.dropZonePosX && again->dropZonePosY == stage.dropZonePosY &&
                          again->tangramFrameImage == stage.tangramFrameImage,
                      "a stage does not read back as it was written: " + why);
    }
    return 0;
}

void fuzz::WriteSeeds(SeedWriter& seeds) {
    std::ifstream in(platform::AppPaths::AssetFolder() / "TangramData" / "TangramData.json", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    seeds.Add("packaged", file);
    TangramData stage;
    stage.dropZoneRotateZ = {0, 45, -90, 135, 179, -180, 360};
    stage.dropZonePosX = {0.5f, -12.25f, 300, 0, 1, 2, 3};
    stage.dropZonePosY = {-0.5f, 12.25f, -300, 0, 1, 2, 3};
    stage.tangramFrameImage = "stage_1";
    seeds.Add("one-stage", platform::Json{{"Body", {stage.ToJson()}}}.dump());
    seeds.Add("bad-stages", R"({"Body":[{"dropZoneRotateZ":[1,2]},7,{"dropZoneRotateZ":[0,0,0,0,0,0,0],)"
                            R"("dropZonePosX":[0,0,0,0,0,0,1e300],"dropZonePosY":[0,0,0,0,0,0,0],"tangramFrameImage":""}]})");
}
