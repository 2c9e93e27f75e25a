#pragma once
// AES-128-ECB with PKCS7 padding followed by Base64, in one pass over a plain text handed in
// pieces: the pieces handed on, joined, are Base64::Encode(Aes128Ecb::Encrypt(key, all pieces
// joined)). Each piece of the Base64 text goes on as soon as it is made (to a file, say), so
// neither the joined plain text nor the whole cipher or Base64 text is ever held.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Aes128EcbBase64 {
public:
    // Each piece of the Base64 text goes to `out`, in order.
    using Out = std::function<void(std::string_view)>;
    Aes128EcbBase64(std::string_view key, Out out);
    ~Aes128EcbBase64();
    Aes128EcbBase64(const Aes128EcbBase64&) = delete;
    Aes128EcbBase64& operator=(const Aes128EcbBase64&) = delete;

    void Add(std::string_view plain);
    // Hands on the last piece (with the padding); false with Error() set on a key that is not
    // 16 bytes or a failure of the cipher. The object takes no more pieces afterwards.
    bool Finish();
    const std::string& Error() const { return error_; }

    // Cipher text gathered before its Base64 goes on: a multiple of a Base64 group (3).
    static constexpr std::size_t kChunk = 48 * 1024;
    // Plain pieces this long or longer are enciphered where they stand, at most kSlice bytes
    // at a time; shorter ones are gathered first (each call of the cipher has its cost).
    static constexpr std::size_t kDirect = 512;
    static constexpr std::size_t kSlice = 16 * 1024;

private:
    void Gather(std::string_view plain);
    void Encipher(const std::uint8_t* plain, std::size_t n);
    void EncipherGathered();
    void Encode(std::size_t cipherBytes);

    struct Context;
    std::unique_ptr<Context> ctx_;
    std::array<std::uint8_t, kSlice> gathered_{};
    // Room for kChunk - 1 bytes waiting and a slice's cipher text (a slice and a block).
    std::array<std::uint8_t, kChunk + kSlice + 16> cipher_{};
    std::array<char, (kChunk + kSlice + 16 + 2) / 3 * 4 + 1> piece_{};  // a piece of Base64 handed on
    std::size_t gatheredBytes_ = 0;  // plain bytes waiting in gathered_
    std::size_t cipherBytes_ = 0;    // cipher bytes waiting in cipher_
    Out out_;
    std::string error_;
};

}  // namespace platform
