/*
 * Turns a password digest into salted PBKDF2 text for storage and checks a digest against such
 * text. Protect writes scheme, iteration count, salt and hash separated by '$'; Matches splits
 * them again and repeats the derivation with the stored salt and count. Malformed stored text
 * gives false, while a failing OpenSSL call throws std::runtime_error.
 */
#include "member-server/PasswordDigest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <memory>
#include <stdexcept>
#include <vector>

namespace member {
namespace {

// Written into each stored value, so a new count applies to new hashes and old ones still verify.
// Changing kHashBytes, by contrast, makes Matches reject the old ones.
constexpr int kIterations = 20000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 0x0F];
    }
    return out;
}

bool Unhex(std::string_view text, std::vector<unsigned char>& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // The end check catches a pair such as "4g", where from_chars succeeds on "4" and stops
        // early. On failure, out may hold the bytes decoded so far.
        if (ec != std::errc() || end != text.data() + i + 2) return false;
        out.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

std::vector<unsigned char> Derive(std::string_view digest, const std::vector<unsigned char>& salt,
                                  int iterations) {
    std::vector<unsigned char> hash(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(digest.data(), static_cast<int>(digest.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), kHashBytes,
                          hash.data()) != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    return hash;
}

}  // namespace

std::string PasswordDigest::Md5Hex(std::string_view text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The smart pointer frees the context on the throwing path too.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                 &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), md, &length) != 1) {
        throw std::runtime_error("MD5 failed");
    }
    return Hex(md, length);
}

std::string PasswordDigest::Protect(std::string_view digest) {
    // A fresh salt for each call means equal digests give different texts, so compare with
    // Matches, not by string equality.
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), kSaltBytes) != 1) throw std::runtime_error("no random bytes");
    const auto hash = Derive(digest, salt, kIterations);
    return "pbkdf2-sha256$" + std::to_string(kIterations) + "$" + Hex(salt.data(), salt.size()) +
           "$" + Hex(hash.data(), hash.size());
}

std::string PasswordDigest::RandomHex(std::size_t bytes) {
    std::vector<unsigned char> random(bytes);
    if (RAND_bytes(random.data(), static_cast<int>(bytes)) != 1) {
        throw std::runtime_error("no random bytes");
    }
    return Hex(random.data(), random.size());
}

bool PasswordDigest::Matches(std::string_view digest, std::string_view stored) {
    constexpr std::string_view kScheme = "pbkdf2-sha256$";
    if (!stored.starts_with(kScheme)) return false;
    stored.remove_prefix(kScheme.size());
    const auto first = stored.find('$');
    // A missing first '$' is passed on as npos, so the one check below covers both separators. For
    // "20000$", 32 salt digits and "$", first is 5 and second is 38; the salt is the 32 characters
    // from 6 and the hash starts at 39.
    const auto second = first == std::string_view::npos ? first : stored.find('$', first + 1);
    if (second == std::string_view::npos) return false;
    int iterations = 0;
    auto [end, ec] = std::from_chars(stored.data(), stored.data() + first, iterations);
    if (ec != std::errc() || end != stored.data() + first || iterations < 1) return false;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> expected;
    if (!Unhex(stored.substr(first + 1, second - first - 1), salt) ||
        !Unhex(stored.substr(second + 1), expected) || expected.size() != kHashBytes) {
        return false;
    }
    const auto actual = Derive(digest, salt, iterations);
    // The comparison takes the same time wherever the bytes differ. It reads kHashBytes from both
    // sides, which the size check above guarantees for expected.
    return CRYPTO_memcmp(actual.data(), expected.data(), kHashBytes) == 0;
}

}  // namespace member
