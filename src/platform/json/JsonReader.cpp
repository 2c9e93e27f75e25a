#include "platform/json/JsonReader.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace platform {

std::optional<Json> JsonReader::Parse(std::string_view text) {
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

const Json* JsonReader::Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool JsonReader::Has(const Json& object, std::string_view key) {
    return Member(object, key) != nullptr;
}

const Json* JsonReader::Element(const Json& array, std::size_t index) {
    if (!array.is_array() || index >= array.size()) return nullptr;
    return &array[index];
}

std::optional<std::string> JsonReader::Text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null() || value.is_discarded()) return std::nullopt;
    // Numbers, booleans, objects and arrays: their JSON text. Invalid UTF-8 in a value built by
    // code is replaced rather than thrown on.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> JsonReader::Text(const Json& object, std::string_view key) {
    const Json* member = Member(object, key);
    return member ? Text(*member) : std::nullopt;
}

std::optional<int> JsonReader::ParseInt(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int out = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return out;
}

std::optional<int> JsonReader::Integer(const Json& value) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

std::optional<int> JsonReader::Integer(const Json& object, std::string_view key) {
    const Json* member = Member(object, key);
    return member ? Integer(*member) : std::nullopt;
}

std::optional<int> JsonReader::WholeNumber(const Json& value) {
    if (value.is_number_integer()) return Integer(value);
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d || d < INT_MIN || d > INT_MAX) {
            return std::nullopt;
        }
        return static_cast<int>(d);
    }
    if (value.is_string()) return ParseInt(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<int> JsonReader::WholeNumber(const Json& object, std::string_view key) {
    const Json* member = Member(object, key);
    return member ? WholeNumber(*member) : std::nullopt;
}

std::optional<long long> JsonReader::WholeNumber64(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(LLONG_MAX)) return std::nullopt;
        return static_cast<long long>(v);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        // Only doubles strictly inside the 64-bit range convert exactly (2^63 itself does not).
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d || d < -9223372036854775808.0 ||
            d >= 9223372036854775808.0) {
            return std::nullopt;
        }
        return static_cast<long long>(d);
    }
    if (value.is_string()) {
        std::string_view text = value.get_ref<const std::string&>();
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
            if (!text.empty() && text.front() == '-') return std::nullopt;
        }
        long long out = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return out;
    }
    return std::nullopt;
}

std::optional<long long> JsonReader::WholeNumber64(const Json& object, std::string_view key) {
    const Json* member = Member(object, key);
    return member ? WholeNumber64(*member) : std::nullopt;
}

}  // namespace platform
