/*
 * Turns the text of a received form into name and value fields, and field values into numbers.
 * ParseUrlEncoded cuts the body at its separators first and passes names and values through
 * PercentDecode afterwards, so an escaped '&' or '=' stays inside its value. The number parsers
 * answer nullopt for input they cannot read, which leaves the choice of a default to the caller.
 * The functions share no state.
 */
#include "member-server/FormDecoder.h"

#include <charconv>

namespace member {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::vector<FormField> FormDecoder::ParseUrlEncoded(std::string_view body) {
    std::vector<FormField> fields;
    while (!body.empty()) {
        const auto amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        // Skips the empty pieces of "a=1&&b=2" or of a trailing '&'. A piece without '=' still
        // becomes a field, with an empty value.
        if (pair.empty()) continue;
        const auto eq = pair.find('=');
        FormField field;
        field.name = PercentDecode(pair.substr(0, eq));
        if (eq != std::string_view::npos) field.value = PercentDecode(pair.substr(eq + 1));
        fields.push_back(std::move(field));
    }
    return fields;
}

std::string FormDecoder::PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%21" gives 2 * 16 + 1 = 33, which is '!'.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<long long> FormDecoder::ParseInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string_view digits = text;
    // from_chars takes a leading '-' but no '+', so the plus is removed here; the test for a
    // following '-' keeps "+-5" from being read as -5.
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '-') return std::nullopt;
    }
    long long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<double> FormDecoder::ParseGroupedNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty() || !IsDigit(text.front()) || !IsDigit(text.back())) return std::nullopt;
    // The decimal separator is a '.' or ',' followed by exactly two final digits.
    std::size_t decimals = 0;
    // "1.234,50" has ',' third from the end, so the head is "1.234" and the result 1234 + 0.5 +
    // 0.0. In "1,234" that place holds '2', so the comma is a group separator and the result is
    // 1234.
    if (text.size() >= 3 && (text[text.size() - 3] == '.' || text[text.size() - 3] == ',')) {
        decimals = 2;
    }
    long long whole = 0;
    const std::string_view head = text.substr(0, text.size() - (decimals ? 3 : 0));
    for (char c : head) {
        if (IsDigit(c)) {
            // Tested before the multiplication, so whole stays at or below 1000000000000009: no
            // overflow, and still exact as a double.
            if (whole > 100000000000000LL) return std::nullopt;
            whole = whole * 10 + (c - '0');
        } else if (c != ',' && c != '.' && c != ' ' && c != '\'' &&
                   static_cast<unsigned char>(c) < 0x80) {  // also no-break spaces
            return std::nullopt;
        }
    }
    double value = static_cast<double>(whole);
    if (decimals) {
        value += (text[text.size() - 2] - '0') / 10.0 + (text[text.size() - 1] - '0') / 100.0;
    }
    return negative ? -value : value;
}

}  // namespace member
