#include "platform/crypto/Aes128EcbBase64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/crypto/Aes128Ecb.h"

namespace platform {

struct Aes128EcbBase64::Context {
    EVP_CIPHER_CTX* evp = EVP_CIPHER_CTX_new();
    ~Context() { EVP_CIPHER_CTX_free(evp); }
};

Aes128EcbBase64::Aes128EcbBase64(std::string_view key, Out out)
    : ctx_(std::make_unique<Context>()), out_(std::move(out)) {
    if (key.size() != Aes128Ecb::kKeySize) {
        error_ = "AES-128 key must be 16 bytes";
    } else if (!ctx_->evp ||
               EVP_EncryptInit_ex(ctx_->evp, EVP_aes_128_ecb(), nullptr,
                                  reinterpret_cast<const unsigned char*>(key.data()), nullptr) != 1) {
        error_ = "AES initialisation failed";
    }
}

Aes128EcbBase64::~Aes128EcbBase64() = default;

void Aes128EcbBase64::Add(std::string_view plain) {
    if (plain.size() < kDirect) {
        Gather(plain);
        return;
    }
    EncipherGathered();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(plain.data());
    for (std::size_t at = 0; at < plain.size() && error_.empty(); at += kSlice)
        Encipher(bytes + at, std::min(kSlice, plain.size() - at));
}

void Aes128EcbBase64::Gather(std::string_view plain) {
    while (!plain.empty() && error_.empty()) {
        const std::size_t n = std::min(plain.size(), kSlice - gatheredBytes_);
        std::memcpy(gathered_.data() + gatheredBytes_, plain.data(), n);
        gatheredBytes_ += n;
        plain.remove_prefix(n);
        if (gatheredBytes_ == kSlice) EncipherGathered();
    }
}

void Aes128EcbBase64::EncipherGathered() {
    if (gatheredBytes_ == 0) return;
    const std::size_t n = std::exchange(gatheredBytes_, 0);
    Encipher(gathered_.data(), n);
}

// Enciphers n <= kSlice plain bytes after the cipher text waiting; the cipher keeps a block's
// incomplete rest itself. Once kChunk cipher bytes wait, their Base64 goes on.
void Aes128EcbBase64::Encipher(const std::uint8_t* plain, std::size_t n) {
    if (!error_.empty()) return;
    int written = 0;
    if (EVP_EncryptUpdate(ctx_->evp, cipher_.data() + cipherBytes_, &written, plain, static_cast<int>(n)) != 1) {
        error_ = "AES update failed";
        return;
    }
    cipherBytes_ += static_cast<std::size_t>(written);
    if (cipherBytes_ < kChunk) return;
    // Whole Base64 groups go on; the one or two bytes left start the next piece.
    const std::size_t groups = cipherBytes_ - cipherBytes_ % 3;
    Encode(groups);
    std::memmove(cipher_.data(), cipher_.data() + groups, cipherBytes_ - groups);
    cipherBytes_ -= groups;
}

// Hands on the Base64 of the first `cipherBytes` of cipher_ (a multiple of 3 but for the last).
void Aes128EcbBase64::Encode(std::size_t cipherBytes) {
    const int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(piece_.data()), cipher_.data(),
                                    static_cast<int>(cipherBytes));
    out_(std::string_view(piece_.data(), static_cast<std::size_t>(len)));
}

bool Aes128EcbBase64::Finish() {
    EncipherGathered();
    if (!error_.empty()) return false;
    int tail = 0;
    if (EVP_EncryptFinal_ex(ctx_->evp, cipher_.data() + cipherBytes_, &tail) != 1) {
        error_ = "AES final block failed";
        return false;
    }
    Encode(cipherBytes_ + static_cast<std::size_t>(tail));
    cipherBytes_ = 0;
    error_ = "finished";
    return true;
}

}  // namespace platform
