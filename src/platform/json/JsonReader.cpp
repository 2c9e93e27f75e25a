/*
 * Turns JSON text into a value without throwing on malformed input, and reads members, text and
 * integers out of parsed values. Parsing streams events into a builder that assembles the tree
 * under a depth limit and an array entry limit, and the outcome reports both beside the value. The
 * readers answer a missing member, a wrong type or an out-of-range number with null or nullopt.
 * The overloads taking a key look the member up first, then hand it to the overload for a single
 * value.
 */
#include "platform/json/JsonReader.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Builds the value from the parser's events (the parser itself keeps no recursion), refusing
// nesting beyond the depth limit and dropping array entries beyond the entry limit.
class BoundedBuilder {
public:
    explicit BoundedBuilder(const JsonReader::Limits& limits) : limits_(limits) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool v) { return Add(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Add(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Add(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(Json(v)); }
    bool string(Json::string_t& v) { return Add(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool key(Json::string_t& k) {
        // The key waits here for the value event that follows it. One slot is enough for nested
        // objects, because Place has used the outer key before an inner one arrives.
        if (skipping_ == 0) key_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_array() { return Close(); }
    // Returning false makes the parser report failure instead of throwing.
    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

    Json& root() { return root_; }
    bool tooDeep() const { return tooDeep_; }
    std::size_t dropped() const { return dropped_; }

private:
    // Where a new value goes: the root, the next entry of the open array, or the member under
    // the last key of the open object; null when the array is full (the value is dropped).
    Json* Place(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            if (parent.size() >= limits_.maxArrayEntries) {
                ++dropped_;
                return nullptr;
            }
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // A repeated key finds the existing slot and overwrites it, so {"a":1,"a":2} yields 2.
        Json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }
    bool Add(Json&& value) {
        if (skipping_ == 0) Place(std::move(value));
        return true;
    }
    bool Open(Json::value_t kind) {
        // Depth is counted inside skipped entries too, so dropped content can still fail the
        // parse. With maxDepth 2, "[[" passes and the third "[" stops it.
        if (++depth_ > limits_.maxDepth) {
            tooDeep_ = true;
            return false;
        }
        if (skipping_ > 0) {
            ++skipping_;
            return true;
        }
        // The empty container is placed first and filled through the pointer. That pointer stays
        // valid because a parent array can't grow, and so reallocate, until this child has been
        // closed and popped.
        Json* slot = Place(Json(kind));
        if (slot)
            open_.push_back(slot);
        else
            skipping_ = 1;  // a dropped entry's own contents are dropped with it
        return true;
    }
    bool Close() {
        --depth_;
        // Mirrors Open: a skipped container was never pushed, so it must not pop. With
        // maxArrayEntries 1, [1,[2,{}],4] takes skipping_ to 1, 2, 1, 0 and ends with dropped_ at
        // 2, since the contents of a dropped entry aren't counted.
        if (skipping_ > 0)
            --skipping_;
        else
            open_.pop_back();
        return true;
    }

    JsonReader::Limits limits_;
    Json root_;
    std::vector<Json*> open_;
    Json::string_t key_;
    std::size_t depth_ = 0;
    std::size_t skipping_ = 0;
    std::size_t dropped_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

// Uses the default limits and discards the outcome's flags, so a caller can't tell here whether
// array entries were dropped or why parsing failed.
std::optional<Json> JsonReader::Parse(std::string_view text) { return Parse(text, Limits{}).value; }

JsonReader::ParseOutcome JsonReader::Parse(std::string_view text, const Limits& limits) {
    BoundedBuilder builder(limits);
    ParseOutcome out;
    const bool complete = Json::sax_parse(text.begin(), text.end(), &builder);
    out.tooDeep = builder.tooDeep();
    out.droppedEntries = builder.dropped();
    // On failure the root may be half built, so it is withheld; tooDeep tells excess nesting from
    // malformed text. Dropped entries alone don't fail the parse.
    if (complete) out.value = std::move(builder.root());
    return out;
}

// The pointer refers into the object and lasts no longer than that member does. A member holding
// JSON null gives a non-null pointer, so Has is true for it.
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
    // Scalars become their JSON spelling, such as "5" or "true"; null, arrays and objects have no
    // text.
    if (value.is_number() || value.is_boolean()) return value.dump();
    return std::nullopt;
}

std::optional<std::string> JsonReader::Text(const Json& object, std::string_view key) {
    const Json* member = Member(object, key);
    return member ? Text(*member) : std::nullopt;
}

std::optional<int> JsonReader::ParseInt(std::string_view text) {
    // from_chars rejects a leading plus, so it is stripped here; the second check keeps "+-5" from
    // passing as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int out = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Overflow sets ec, and leftover characters leave end short, so "12abc" is refused rather than
    // read as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return out;
}

std::optional<int> JsonReader::Integer(const Json& value) {
    // Unsigned must be tested first: is_number_integer is true for it as well, and reading a huge
    // unsigned value as signed could wrap it negative.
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

// More lenient than Integer: 3.0 and "3" both give 3, while 3.5 gives nullopt.
std::optional<int> JsonReader::WholeNumber(const Json& value) {
    if (value.is_number_integer()) return Integer(value);
    if (value.is_number_float()) {
        double d = value.get<double>();
        // The range is checked before the cast, as converting an out-of-range double to int is
        // undefined behaviour.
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
        // The lower bound is accepted because -2^63 is exactly representable in both types.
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
        // Same strictness as ParseInt, with the 64-bit range: the whole text must be one number.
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
