#pragma once
// One tangram stage as the stage file holds it: the target turns of zones 1 to 7 in whole
// degrees (-180 to 179), their anchored positions on the canvas, and the name of the outline
// sprite ("Tangram/new/<name>"; the finished picture is "<name>_C").
#include <array>
#include <optional>
#include <string>

#include "platform/json/Json.h"

struct TangramData {
    static constexpr int kZones = 7;

    std::array<int, kZones> dropZoneRotateZ{};
    std::array<float, kZones> dropZonePosX{};
    std::array<float, kZones> dropZonePosY{};
    std::string tangramFrameImage;

    // A stage record (keys in any order); no value, with the reason in `why`, when a key is
    // missing, an array does not hold exactly seven numbers of the right kind, or the name is
    // empty.
    static std::optional<TangramData> FromJson(const platform::Json& record, std::string& why);
    platform::Json ToJson() const;
};
