#pragma once
// SHA-1 (FIPS 180-4) on OpenSSL's EVP interface.
#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform {

class Sha1 {
public:
    static constexpr std::size_t kSize = 20;

    static Bytes Digest(std::span<const std::uint8_t> data);
    static Bytes Digest(std::string_view text);
    // 40 lowercase hexadecimal digits of the digest of the text's bytes.
    static std::string Hex(std::string_view text);
};

}  // namespace platform
