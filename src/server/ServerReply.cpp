#include "server/ServerReply.h"

#include "platform/engine/Log.h"
#include "platform/json/JsonReader.h"

using platform::JsonReader;

std::optional<platform::Json> ServerReply::Parse(std::string_view body, std::string_view what,
                                                 std::string* problem) {
    JsonReader::Limits limits;
    limits.maxArrayEntries = kMaxListEntries;
    JsonReader::ParseOutcome parsed = JsonReader::Parse(body, limits);
    if (!parsed.value) {
        if (problem)
            *problem = parsed.tooDeep ? "nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels"
                                      : std::string("the body is not JSON");
        return std::nullopt;
    }
    if (parsed.droppedEntries > 0)
        platform::Log::Warning(std::string(what) + ": " + std::to_string(parsed.droppedEntries) +
                               " list entries beyond " + std::to_string(kMaxListEntries) + " dropped");
    return std::move(parsed.value);
}
