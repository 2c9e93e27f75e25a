#pragma once
// MD5 (RFC 1321) on OpenSSL's EVP interface.
#include <span>
#include <string>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform {

class Md5 {
public:
    static constexpr std::size_t kSize = 16;

    static Bytes Digest(std::span<const std::uint8_t> data);
    static Bytes Digest(std::string_view text);
    // 32 lowercase hexadecimal digits of the digest of the text's bytes.
    static std::string Hex(std::string_view text);
};

}  // namespace platform
