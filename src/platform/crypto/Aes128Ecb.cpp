/*
 * Encrypts and decrypts whole buffers in one call. The public overloads only turn text into bytes
 * and choose the direction; Run() does the work for both: it checks the sizes, sets up a fresh
 * OpenSSL context, feeds the input through and finishes the padding. Each failure comes back as an
 * error result, and no state is kept between calls.
 */
#include "platform/crypto/Aes128Ecb.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace platform {
namespace {

// Lets the smart pointer free the context on each way out of Run(), the error returns included.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// A view without a copy: the text must outlive the span.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

CryptoResult Run(bool encrypt, std::span<const std::uint8_t> key,
                 std::span<const std::uint8_t> input) {
    if (key.size() != Aes128Ecb::kKeySize) {
        return CryptoResult::Fail("AES-128 key must be 16 bytes");
    }
    // EVP lengths are int, and the output can be one block longer than the input, so that block is
    // kept free below INT_MAX.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - Aes128Ecb::kBlockSize) {
        return CryptoResult::Fail("AES input too large");
    }
    // Padding adds at least one byte, so even an empty plain text encrypts to 16 bytes; an empty
    // cipher text therefore cannot be valid.
    if (!encrypt && (input.empty() || input.size() % Aes128Ecb::kBlockSize != 0)) {
        return CryptoResult::Fail("AES cipher text length is not a positive multiple of 16");
    }
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return CryptoResult::Fail("AES context allocation failed");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr,
                          encrypt ? 1 : 0) != 1) {
        return CryptoResult::Fail("AES initialisation failed");
    }
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

    // Room for the padding block: 16 bytes of plain text become 32, and 5 become 16.
    Bytes out(input.size() + Aes128Ecb::kBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        return CryptoResult::Fail("AES update failed");
    }
    int tail = 0;
    // When decrypting, the update holds back the last block, because only here can its padding be
    // checked and removed. The tail goes right after the bytes already written.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        return CryptoResult::Fail(encrypt ? "AES final block failed"
                                          : "AES bad padding (wrong key or damaged data)");
    }
    // Cuts the buffer to the real length, which after decryption is shorter than the cipher text
    // by 1 to 16 bytes.
    out.resize(static_cast<std::size_t>(written + tail));
    return CryptoResult::Ok(std::move(out));
}

}  // namespace

CryptoResult Aes128Ecb::Encrypt(std::span<const std::uint8_t> key,
                                std::span<const std::uint8_t> plain) {
    return Run(true, key, plain);
}

CryptoResult Aes128Ecb::Decrypt(std::span<const std::uint8_t> key,
                                std::span<const std::uint8_t> cipher) {
    return Run(false, key, cipher);
}

// The key length counts bytes of the text, not characters, so a non-ASCII key reaches 16 sooner.
CryptoResult Aes128Ecb::Encrypt(std::string_view key, std::string_view plain) {
    return Run(true, AsBytes(key), AsBytes(plain));
}

CryptoResult Aes128Ecb::Decrypt(std::string_view key, std::span<const std::uint8_t> cipher) {
    return Run(false, AsBytes(key), cipher);
}

}  // namespace platform
