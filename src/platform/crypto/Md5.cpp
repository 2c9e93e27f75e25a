/*
 * Computes MD5 digests through the shared EvpDigest helper; text is viewed in place as bytes, not
 * copied first.
 */
#include "platform/crypto/Md5.h"

#include "platform/crypto/Digest.h"

namespace platform {

Bytes Md5::Digest(std::span<const std::uint8_t> data) {
    return detail::EvpDigest(EVP_md5(), data);
}

Bytes Md5::Digest(std::string_view text) { return Digest(detail::TextBytes(text)); }

std::string Md5::Hex(std::string_view text) { return ToHex(Digest(text)); }

}  // namespace platform
