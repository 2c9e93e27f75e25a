#pragma once
// The cipher and file output of the EEG record file: the record's JSON text, enciphered with
// AES-128 in ECB mode with PKCS7 padding under the first 16 bytes of the key text, written as
// one line of standard Base64 (no line break, no byte-order mark). The file is written under a
// temporary name and renamed, so a crash or a full disk never leaves half a record under the
// real name. The key text is never logged.
#include <optional>
#include <string>

#include "core/KVD.h"
#include "platform/engine/Component.h"

class CryptManager : public platform::Component {
public:
    // Key text of the record cipher: a deployment setting, at least 16 bytes (the AES key is
    // the first 16 bytes of its UTF-8 form); readers of record files use the same text. Empty
    // until the app is configured: no record file is written without it.
    static inline std::string privateKey;

    // True when the key text can key the cipher.
    static bool HasUsableKey();

    // Serialises, enciphers and writes the record. An empty path writes nothing. False, logged,
    // when nothing was written.
    static bool SaveKVDFile(const KVD& ptd, const std::string& path);

    // The JSON text of a record file's content, deciphered with a key text; no value when the
    // text is no record made with that key.
    static std::optional<std::string> DecryptData(const std::string& fileText, const std::string& keyText);

};
