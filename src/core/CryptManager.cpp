/*
 * Turns a finished EEG record into enciphered text and writes it to a file. SaveKVDFile checks
 * path and key before the costly work, then passes the JSON through EncryptData to WriteKVDFile; a
 * failing step ends the chain with false. DecryptData goes the opposite way on text already read,
 * under a key passed in instead of privateKey.
 */
#include "core/CryptManager.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "platform/crypto/Aes128Ecb.h"
#include "platform/crypto/Base64.h"
#include "platform/device/AtomicFile.h"
#include "platform/engine/Log.h"

using platform::Log;

namespace {

// Returns a view into keyText, so that string must outlive its use. substr shortens the view
// without complaint when the text is too short, which is why callers check the length first.
std::string_view KeyBytes(const std::string& keyText) {
    return std::string_view(keyText).substr(0, platform::Aes128Ecb::kKeySize);
}

}  // namespace

bool CryptManager::HasUsableKey() { return privateKey.size() >= platform::Aes128Ecb::kKeySize; }

bool CryptManager::SaveKVDFile(const KVD& ptd, const std::string& path) {
    if (path.empty()) return false;
    if (!HasUsableKey()) {
        Log::Error("EEG record: the record key text is not set or shorter than 16 bytes; no record "
                   "file is written");
        return false;
    }
    std::optional<std::string> text = EncryptData(ptd.ToJson());
    if (!text) return false;
    return WriteKVDFile(*text, path);
}

std::optional<std::string> CryptManager::EncryptData(std::string data) {
    if (!HasUsableKey()) return std::nullopt;
    platform::CryptoResult cipher = platform::Aes128Ecb::Encrypt(KeyBytes(privateKey), data);
    // Swapping with an empty temporary gives the buffer back, which clear() need not do, so the
    // plain text is gone before the Base64 text is built.
    std::string().swap(data);
    if (!cipher) {
        Log::Error("EEG record: enciphering failed (" + cipher.error + ")");
        return std::nullopt;
    }
    // Encoded in pieces of whole 3-byte groups straight into the reserved text, so that no
    // second full-size copy is made on the way.
    constexpr std::size_t kPiece = 3 * 16 * 1024;
    const platform::Bytes& bytes = *cipher.value;
    std::string text;
    // Rounds up to whole groups of four characters: 32 cipher bytes give (32 + 2) / 3 * 4 = 44.
    text.reserve((bytes.size() + 2) / 3 * 4);
    // With a piece size divisible by three, only the last piece can end in '=' padding; padding in
    // the middle would break the joined text.
    for (std::size_t at = 0; at < bytes.size(); at += kPiece)
        text += platform::Base64::Encode(
            std::span<const std::uint8_t>(bytes).subspan(at, std::min(kPiece, bytes.size() - at)));
    return text;
}

bool CryptManager::WriteKVDFile(const std::string& jsonData, const std::string& path) {
    if (path.empty()) return false;
    if (!platform::AtomicFile::Write(path, jsonData)) {
        Log::Error("EEG record: the record file " + path + " could not be written");
        return false;
    }
    return true;
}

std::optional<std::string> CryptManager::DecryptData(const std::string& fileText,
                                                     const std::string& keyText) {
    if (keyText.size() < platform::Aes128Ecb::kKeySize) return std::nullopt;
    platform::CryptoResult cipher = platform::Base64::Decode(fileText);
    if (!cipher) return std::nullopt;
    platform::CryptoResult plain = platform::Aes128Ecb::Decrypt(KeyBytes(keyText), *cipher.value);
    if (!plain) return std::nullopt;
    return plain.Text();
}
