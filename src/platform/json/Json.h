#pragma once
// The JSON value type of the platform (nlohmann::json). Readers of outside input use the
// non-throwing helpers of JsonReader.
#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::json;

}  // namespace platform
