/*
 * Computes SHA-1 digests through the shared EvpDigest helper; the text overloads view their
 * characters in place and share the byte path.
 */
#include "platform/crypto/Sha1.h"

#include "platform/crypto/Digest.h"

namespace platform {

Bytes Sha1::Digest(std::span<const std::uint8_t> data) {
    return detail::EvpDigest(EVP_sha1(), data);
}

Bytes Sha1::Digest(std::string_view text) { return Digest(detail::TextBytes(text)); }

std::string Sha1::Hex(std::string_view text) { return ToHex(Digest(text)); }

}  // namespace platform
