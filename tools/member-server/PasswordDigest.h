#pragma once
// The member password as the login form carries it, and as the server keeps it.
// The login sends MD5 of the password's UTF-8 bytes in lowercase hex; the server stores only a
// salted PBKDF2-HMAC-SHA256 hash of that digest, so its database never holds a password
// equivalent in the clear.
#include <cstddef>
#include <string>
#include <string_view>

namespace member {

class PasswordDigest {
public:
    // 32 lowercase hex digits of MD5 (OpenSSL EVP).
    static std::string Md5Hex(std::string_view text);

    // "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" of the digest, with a fresh random salt.
    static std::string Protect(std::string_view digest);

    // Lowercase hex of fresh random bytes (session ids, unusable passwords).
    static std::string RandomHex(std::size_t bytes);

    // True when the digest matches the stored text (constant-time comparison).
    static bool Matches(std::string_view digest, std::string_view stored);
};

}  // namespace member
