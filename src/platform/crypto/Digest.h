#pragma once
// One-shot message digest shared by Md5 and Sha1.
#include <openssl/evp.h>

#include <span>
#include <stdexcept>

#include "platform/crypto/Bytes.h"

namespace platform::detail {

inline Bytes EvpDigest(const EVP_MD* md, std::span<const std::uint8_t> data) {
    Bytes out(static_cast<std::size_t>(EVP_MD_get_size(md)));
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &len, md, nullptr) != 1) {
        // Only an out-of-memory condition inside OpenSSL gets here.
        throw std::runtime_error("message digest failed");
    }
    out.resize(len);
    return out;
}

inline std::span<const std::uint8_t> TextBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace platform::detail
