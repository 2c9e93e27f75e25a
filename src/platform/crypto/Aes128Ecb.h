#pragma once
// AES-128 in ECB mode with PKCS7 padding, on OpenSSL's EVP interface.
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/crypto/Bytes.h"

namespace platform {

class Aes128Ecb {
public:
    static constexpr std::size_t kKeySize = 16;
    static constexpr std::size_t kBlockSize = 16;

    // The key must be exactly 16 bytes; any other length is an error result.
    static CryptoResult Encrypt(std::span<const std::uint8_t> key,
                                std::span<const std::uint8_t> plain);
    // Fails cleanly on a wrong key length, a cipher length that is not a positive multiple of
    // the block size, or bad padding (tampered data, wrong key).
    static CryptoResult Decrypt(std::span<const std::uint8_t> key,
                                std::span<const std::uint8_t> cipher);

    static CryptoResult Encrypt(std::string_view key, std::string_view plain);
    static CryptoResult Decrypt(std::string_view key, std::span<const std::uint8_t> cipher);
};

}  // namespace platform
