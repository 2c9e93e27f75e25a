#pragma once
// Defensive reads of JSON that comes from outside (server replies, files). Nothing here throws:
// a malformed text, a missing member or a value of the wrong kind reads as "no value".
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace platform {

class JsonReader {
public:
    // Nesting deeper than this makes a text unreadable: no file or reply of the app nests more
    // than a few levels, and the value's own recursive operations (dump, compare) must stay
    // far from the end of the stack.
    static constexpr std::size_t kMaxDepth = 64;

    struct Limits {
        std::size_t maxDepth = kMaxDepth;
        // Entries of any one array beyond this many are dropped while parsing (counted in
        // ParseOutcome::droppedEntries), so a huge list never takes memory.
        std::size_t maxArrayEntries = std::numeric_limits<std::size_t>::max();
    };

    struct ParseOutcome {
        std::optional<Json> value;  // no value: not one complete document, or too deep
        bool tooDeep = false;
        std::size_t droppedEntries = 0;
    };

    // The parsed value, or no value when the text is not one complete JSON document or nests
    // deeper than kMaxDepth.
    static std::optional<Json> Parse(std::string_view text);
    static ParseOutcome Parse(std::string_view text, const Limits& limits);

    // True when the value is an object that has the member.
    static bool Has(const Json& object, std::string_view key);
    // The member, or nullptr when the value is no object or lacks it.
    static const Json* Member(const Json& object, std::string_view key);
    // The element, or nullptr when the value is no array or is too short.
    static const Json* Element(const Json& array, std::size_t index);

    // The value through its text form: a string as it is, a number as its shortest decimal
    // text (3, -7, 2.5), a boolean as "true"/"false". Null, objects and arrays have no text
    // form: a structured value where a text is due is a malformed value, not a text.
    static std::optional<std::string> Text(const Json& value);
    static std::optional<std::string> Text(const Json& object, std::string_view key);

    // A whole number in int range: a JSON integer, a JSON real with no fractional part, or a
    // text of an optional sign and decimal digits only. Anything else has no value.
    static std::optional<int> WholeNumber(const Json& value);
    static std::optional<int> WholeNumber(const Json& object, std::string_view key);

    // Strict: only a JSON integer in int range (no real, no text).
    static std::optional<int> Integer(const Json& value);
    static std::optional<int> Integer(const Json& object, std::string_view key);

    // A decimal integer text (optional sign, digits only) in int range.
    static std::optional<int> ParseInt(std::string_view text);

    // As WholeNumber, in 64-bit range (sums that outgrow an int).
    static std::optional<long long> WholeNumber64(const Json& value);
    static std::optional<long long> WholeNumber64(const Json& object, std::string_view key);
};

}  // namespace platform
