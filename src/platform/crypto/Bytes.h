#pragma once
// Byte buffers and the result of a crypto operation that can fail on bad input.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline std::string ToText(std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Two lowercase hexadecimal digits per byte.
inline std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

// Either bytes or the reason there are none. Never throws.
struct CryptoResult {
    std::optional<Bytes> value;
    std::string error;

    static CryptoResult Ok(Bytes bytes) { return CryptoResult{std::move(bytes), {}}; }
    static CryptoResult Fail(std::string why) { return CryptoResult{std::nullopt, std::move(why)}; }

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    // The bytes as text (empty on failure).
    std::string Text() const { return value ? ToText(*value) : std::string(); }
};

}  // namespace platform
