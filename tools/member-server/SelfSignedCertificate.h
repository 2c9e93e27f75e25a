#pragma once
// A self-signed TLS certificate for the loopback server: an EC P-256 key and an X.509 v3
// certificate for 127.0.0.1 and localhost, written as PEM. A client that trusts the certificate
// file (as its CA file) verifies the server's peer and host.
#include <string>

namespace member {

class SelfSignedCertificate {
public:
    static constexpr const char* kLoopbackNames = "IP:127.0.0.1,DNS:localhost";

    // Writes the certificate (for the subject alternative names given, OpenSSL's
    // "IP:...,DNS:..." form) and its private key. On failure returns false and sets `error`.
    static bool Write(const std::string& certPath, const std::string& keyPath,
                      std::string* error = nullptr, const std::string& altNames = kLoopbackNames,
                      int validDays = 30);
};

}  // namespace member
