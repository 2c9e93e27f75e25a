/*
 * Turns bytes into padded Base64 and back through OpenSSL's block functions, which take int
 * lengths. Encoding splits its input to stay within that range, while decoding refuses text longer
 * than INT_MAX and checks the characters ahead of the padding before OpenSSL sees them. Neither
 * direction keeps state between calls.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

bool InAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '+' || c == '/';
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> data) {
    // EVP_EncodeBlock takes an int length: encode in whole 3-byte groups of bounded size,
    // straight into the text's place.
    constexpr std::size_t kChunk = 3 * 1024 * 1024;
    // Four input bytes get 6 / 3 * 4 + 1 = 9 characters of room: 8 of text and the NUL, which the
    // final resize cuts off.
    std::string out((data.size() + 2) / 3 * 4 + 1, '\0');  // EVP_EncodeBlock ends with a NUL
    std::size_t used = 0;
    for (std::size_t at = 0; at < data.size(); at += kChunk) {
        std::size_t n = std::min(kChunk, data.size() - at);
        int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + used),
                                  data.data() + at, static_cast<int>(n));
        used += static_cast<std::size_t>(len);
    }
    out.resize(used);
    return out;
}

std::string Base64::Encode(std::string_view text) {
    return Encode(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

CryptoResult Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return CryptoResult::Fail("Base64 length is not a multiple of 4");
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        return CryptoResult::Fail("Base64 text too large");
    }
    std::size_t pad = 0;
    if (!text.empty() && text.back() == '=') pad = (text[text.size() - 2] == '=') ? 2 : 1;
    // A '=' outside the counted padding stops here: "a===" has a valid length, but pad is 2 and
    // its second character fails.
    for (std::size_t i = 0; i < text.size() - pad; ++i) {
        if (!InAlphabet(text[i])) return CryptoResult::Fail("Base64 text has an invalid character");
    }
    if (text.empty()) return CryptoResult::Ok({});

    Bytes out(text.size() / 4 * 3);
    int len = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                              static_cast<int>(text.size()));
    if (len < 0 || static_cast<std::size_t>(len) < pad) {
        return CryptoResult::Fail("Base64 decoding failed");
    }
    // The decoded length counts padding as zero bytes: "TQ==" gives 3, and taking off pad = 2
    // leaves the one real byte.
    out.resize(static_cast<std::size_t>(len) - pad);
    return CryptoResult::Ok(std::move(out));
}

}  // namespace platform
