#pragma once
// Base64 (RFC 4648 section 4): standard alphabet, with padding, no line breaks.
#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> data);
    static std::string Encode(std::string_view text);
    // Strict: the length must be a multiple of 4, only alphabet characters, at most two '='
    // and only at the end. Whitespace, line breaks and the URL-safe alphabet are rejected.
    static CryptoResult Decode(std::string_view text);
};

}  // namespace platform
