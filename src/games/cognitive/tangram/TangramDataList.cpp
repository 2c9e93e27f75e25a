/*
 * Builds the stage list from text, with two grades of failure: an unreadable text or a missing
 * "Body" costs the whole list, a bad stage only itself.
 */
#include "games/cognitive/tangram/TangramDataList.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/json/JsonReader.h"

TangramDataList TangramDataList::Parse(std::string_view text) {
    TangramDataList list;
    auto root = platform::JsonReader::Parse(text);
    if (!root) {
        platform::Log::Error("Tangram stage file: not readable JSON; no stages");
        return list;
    }
    const platform::Json* body = platform::JsonReader::Member(*root, "Body");
    if (!body || !body->is_array()) {
        platform::Log::Error("Tangram stage file: no \"Body\" array; no stages");
        return list;
    }
    for (std::size_t i = 0; i < body->size(); ++i) {
        std::string why;
        // Later stages move up when one is left out: if the second of three is bad, the third
        // becomes element 1. The logged number is the place in the file.
        if (auto stage = TangramData::FromJson((*body)[i], why))
            list.Body.push_back(std::move(*stage));
        else
            platform::Log::Warning("Tangram stage file: stage " + std::to_string(i + 1) + " left out: " + why);
    }
    return list;
}
