/*
 * Builds an EC P-256 key and a certificate signed with that same key in memory, then writes both
 * as PEM, the key file before the certificate file. Nothing on disk is touched until signing has
 * succeeded, so a failure while building leaves existing files as they were. OpenSSL objects sit
 * in owning pointers, which lets each failing step return at once with a short reason.
 */
#include "member-server/SelfSignedCertificate.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace member {
namespace {

// The free function is part of the type, so the pointer stores no deleter. It must return void,
// which is why the BIOs below use BIO_free_all, not BIO_free.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using ExtPtr = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is both issuer and subject. The "hash" key identifier is computed from the
    // subject's public key, so the key must be set before extensions are added.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    ExtPtr ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    // X509_add_ext stores a copy, so `ext` still frees its own; -1 appends.
    return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

bool Fail(std::string* error, const char* what) {
    if (error != nullptr) *error = what;
    return false;
}

}  // namespace

bool SelfSignedCertificate::Write(const std::string& certPath, const std::string& keyPath,
                                  std::string* error, const std::string& altNames,
                                  int validDays) {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) return Fail(error, "key generation failed");

    CertPtr cert(X509_new());
    // Versions count from zero: 2 means X.509 v3, which extensions require.
    if (!cert || X509_set_version(cert.get(), 2) != 1) return Fail(error, "X509_new failed");
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) return Fail(error, "no random bytes");
    // With the top bit clear (0xFF becomes 0x7F) the DER integer needs no leading zero byte and
    // stays within 16 bytes.
    serial[0] &= 0x7F;
    std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>> serialNumber(
        BN_bin2bn(serial, sizeof serial, nullptr));
    if (!serialNumber ||
        BN_to_ASN1_INTEGER(serialNumber.get(), X509_get_serialNumber(cert.get())) == nullptr) {
        return Fail(error, "serial number failed");
    }
    // Starting an hour back tolerates a client whose clock runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600L);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400L * validDays);
    if (X509_set_pubkey(cert.get(), key.get()) != 1) return Fail(error, "public key failed");

    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Member server"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject in a self-signed certificate. The name is copied, so its entries must
    // be complete by now.
    X509_set_issuer_name(cert.get(), name);

    if (!AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") ||
        !AddExtension(cert.get(), NID_ext_key_usage, "serverAuth") ||
        !AddExtension(cert.get(), NID_subject_key_identifier, "hash") ||
        !AddExtension(cert.get(), NID_subject_alt_name, altNames.c_str())) {
        return Fail(error, "certificate extensions failed");
    }
    // The signature covers everything set above, so it comes last. X509_sign returns the signature
    // length, or 0 on failure.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return Fail(error, "signing failed");

    // The key file is readable by its owner only.
    const int keyFd = ::open(keyPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (keyFd < 0) return Fail(error, "cannot create the key file");
    std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>> keyOut(BIO_new_fd(keyFd, BIO_CLOSE));
    // BIO_CLOSE hands the descriptor to the BIO; only when no BIO was created must it be closed
    // here.
    if (!keyOut) ::close(keyFd);
    if (!keyOut ||
        PEM_write_bio_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr,
                                 nullptr) != 1) {
        return Fail(error, "cannot write the key file");
    }
    std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>> certOut(
        BIO_new_file(certPath.c_str(), "wb"));
    if (!certOut || PEM_write_bio_X509(certOut.get(), cert.get()) != 1) {
        return Fail(error, "cannot write the certificate file");
    }
    return true;
}

}  // namespace member
