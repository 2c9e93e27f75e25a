#pragma once
// Defensive reads of JSON that comes from outside (server replies, files). Nothing here throws:
// a malformed text, a missing member or a value of the wrong kind reads as "no value".
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace platform {

class JsonReader {
public:
    // The parsed value, or no value when the text is not one complete JSON document.
    static std::optional<Json> Parse(std::string_view text);

    // True when the value is an object that has the member.
    static bool Has(const Json& object, std::string_view key);
    // The member, or nullptr when the value is no object or lacks it.
    static const Json* Member(const Json& object, std::string_view key);
    // The element, or nullptr when the value is no array or is too short.
    static const Json* Element(const Json& array, std::size_t index);

    // The value through its text form: a string as it is, a number as its shortest decimal
    // text (3, -7, 2.5), a boolean as "true"/"false", an object or array as its compact JSON.
    // Null has no text form.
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
