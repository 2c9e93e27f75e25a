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

    // Plain bytes enciphered at a time: a multiple of both the block (16) and a Base64 group (3).
    static constexpr std::size_t kChunk = 48 * 1024;

private:
    void Flush();
    void Encode(std::size_t cipherBytes);

    struct Context;
    std::unique_ptr<Context> ctx_;
    std::array<std::uint8_t, kChunk> plain_{};
    std::array<std::uint8_t, kChunk + 16> cipher_{};
    std::array<char, (kChunk + 16 + 2) / 3 * 4 + 1> piece_{};  // a piece of Base64 handed on
    std::size_t held_ = 0;  // plain bytes waiting in plain_
    Out out_;
    std::string error_;
};

}  // namespace platform
