#include "core/CryptManager.h"

#include <string_view>

#include "platform/crypto/Aes128Ecb.h"
#include "platform/crypto/Aes128EcbBase64.h"
#include "platform/crypto/Base64.h"
#include "platform/device/BackgroundFileWriter.h"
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
    // The JSON goes through the cipher and Base64 into the file as it is written: neither the
    // whole JSON, nor the cipher text, nor the file's text is ever held beside the record. The
    // device takes each piece of the file while the next one is enciphered.
    platform::BackgroundFileWriter file(path);
    platform::Aes128EcbBase64 stream(KeyBytes(privateKey), [&file](std::string_view piece) { file.Append(piece); });
    ptd.WriteJson([&stream](std::string_view piece) { stream.Add(piece); });
    if (!stream.Finish()) {
        Log::Error("EEG record: enciphering failed (" + stream.Error() + ")");
        return false;  // the unfinished file is dropped
    }
    if (!file.Commit()) {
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
