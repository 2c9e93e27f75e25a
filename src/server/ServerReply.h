#pragma once
// The JSON of a reply of the maker's servers, read with the bounds every reply shares: no value
// nested deeper than platform::JsonReader::kMaxDepth, and no list longer than kMaxListEntries
// (a real server sends a handful of apps to stop and a page of 20 leaderboard rows); entries
// beyond that are dropped while the reply is parsed, and the cut is logged.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

class ServerReply {
public:
    static constexpr std::size_t kMaxListEntries = 256;

    // The reply's value; no value, with the reason in `problem`, when the body is not one JSON
    // document or nests too deep. `what` names the reply in the log ("login reply").
    static std::optional<platform::Json> Parse(std::string_view body, std::string_view what,
                                               std::string* problem);
};
