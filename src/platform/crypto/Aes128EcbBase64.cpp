#include "platform/crypto/Aes128EcbBase64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>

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
    while (!plain.empty() && error_.empty()) {
        const std::size_t n = std::min(plain.size(), kChunk - held_);
        std::memcpy(plain_.data() + held_, plain.data(), n);
        held_ += n;
        plain.remove_prefix(n);
        if (held_ == kChunk) Flush();
    }
}

void Aes128EcbBase64::Flush() {
    int written = 0;
    if (EVP_EncryptUpdate(ctx_->evp, cipher_.data(), &written, plain_.data(),
                          static_cast<int>(held_)) != 1) {
        error_ = "AES update failed";
        return;
    }
    held_ = 0;
    Encode(static_cast<std::size_t>(written));
}

// Hands on the Base64 of the first `cipherBytes` of cipher_ (a multiple of 3 but for the last).
void Aes128EcbBase64::Encode(std::size_t cipherBytes) {
    const int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(piece_.data()), cipher_.data(),
                                    static_cast<int>(cipherBytes));
    out_(std::string_view(piece_.data(), static_cast<std::size_t>(len)));
}

bool Aes128EcbBase64::Finish() {
    if (!error_.empty()) return false;
    int written = 0, tail = 0;
    if (EVP_EncryptUpdate(ctx_->evp, cipher_.data(), &written, plain_.data(), static_cast<int>(held_)) != 1 ||
        EVP_EncryptFinal_ex(ctx_->evp, cipher_.data() + written, &tail) != 1) {
        error_ = "AES final block failed";
        return false;
    }
    held_ = 0;
    Encode(static_cast<std::size_t>(written + tail));
    error_ = "finished";
    return true;
}

}  // namespace platform
