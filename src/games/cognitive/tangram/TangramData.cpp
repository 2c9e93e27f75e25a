/*
 * Turns a JSON stage record into a TangramData and back. FromJson passes the three arrays through
 * ReadSeven, each with a reader that decides which numbers are usable, and then checks the name.
 * The first failure ends the read with its reason in why, so the caller gets a whole record or
 * none. ToJson writes the same four keys.
 */
#include "games/cognitive/tangram/TangramData.h"

#include <cmath>

#include "platform/json/JsonReader.h"

using platform::Json;
using platform::JsonReader;

namespace {

// Read returns an optional, and an empty one rejects the array. Entries before the bad one are
// already in out by then; FromJson drops them with the record.
template <class T, class Read>
bool ReadSeven(const Json& record, const char* key, std::array<T, TangramData::kZones>& out, std::string& why,
               Read read) {
    const Json* arr = JsonReader::Member(record, key);
    if (!arr || !arr->is_array()) {
        why = std::string("\"") + key + "\" is missing or not an array";
        return false;
    }
    if (arr->size() != TangramData::kZones) {
        why = std::string("\"") + key + "\" holds " + std::to_string(arr->size()) + " entries, not 7";
        return false;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto v = read((*arr)[i]);
        if (!v) {
            why = std::string("\"") + key + "\" entry " + std::to_string(i) + " is not a usable number";
            return false;
        }
        out[i] = *v;
    }
    return true;
}

std::optional<float> FiniteFloat(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // The limit is tested on the double, before narrowing: 1000000 passes, 1000001 does not.
    if (!std::isfinite(d) || std::fabs(d) > 1e6) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<int> Turn(const Json& v) {
    auto n = JsonReader::WholeNumber(v);
    // The is_number test refuses a number written as a string, whatever WholeNumber makes of it.
    // Both 360 and -360 are accepted.
    if (!n || !v.is_number() || *n < -360 || *n > 360) return std::nullopt;
    return n;
}

}  // namespace

std::optional<TangramData> TangramData::FromJson(const Json& record, std::string& why) {
    if (!record.is_object()) {
        why = "the stage is not a record";
        return std::nullopt;
    }
    TangramData d;
    if (!ReadSeven(record, "dropZoneRotateZ", d.dropZoneRotateZ, why, Turn)) return std::nullopt;
    if (!ReadSeven(record, "dropZonePosX", d.dropZonePosX, why, FiniteFloat)) return std::nullopt;
    if (!ReadSeven(record, "dropZonePosY", d.dropZonePosY, why, FiniteFloat)) return std::nullopt;
    const Json* name = JsonReader::Member(record, "tangramFrameImage");
    if (!name || !name->is_string() || name->get<std::string>().empty()) {
        why = "\"tangramFrameImage\" is missing or empty";
        return std::nullopt;
    }
    d.tangramFrameImage = name->get<std::string>();
    return d;
}

Json TangramData::ToJson() const {
    return Json{{"dropZoneRotateZ", dropZoneRotateZ},
                {"dropZonePosX", dropZonePosX},
                {"dropZonePosY", dropZonePosY},
                {"tangramFrameImage", tangramFrameImage}};
}
