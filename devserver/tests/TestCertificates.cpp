/*
 * Builds a two-step chain in memory with OpenSSL and then writes it out as PEM. A P-256 root signs
 * itself first, because the server certificate needs both its subject name and its key. Every
 * OpenSSL object sits in an owning pointer, so a failed check can throw at any step without
 * leaking what was already made.
 */
#include "TestCertificates.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace devserver::testing {
namespace {

// The deleter is a function pointer carried in the type, so it must return void; that is why the
// BIO below uses BIO_free_all and not BIO_free, which returns int.
template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using Certificate = Owned<X509, X509_free>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

Key newKey() {
    Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key generation");
    return key;
}

// X509_add_ext stores a copy, so the local extension is still freed here; position -1 appends it.
void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    Owned<X509_EXTENSION, X509_EXTENSION_free> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    check(extension && X509_add_ext(certificate, extension.get(), -1) == 1, "extension");
}

// A null issuer means self-signed: the certificate becomes its own signer and gets the CA
// extensions, and issuerKey must then be its own key.
Certificate newCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey) {
    Certificate certificate(X509_new());
    check(certificate != nullptr, "certificate");
    // Versions count from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    // Offsets are in seconds from now: valid from an hour ago, which tolerates small clock
    // differences, to 604800 seconds (seven days) ahead.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 7L * 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : certificate.get();
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(signer));
    if (issuer) {
        addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(certificate.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        addExtension(certificate.get(), signer, NID_ext_key_usage, "serverAuth");
    } else {
        addExtension(certificate.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        // "hash" is computed from the certificate's public key, so the key must be set before
        // this.
        addExtension(certificate.get(), signer, NID_subject_key_identifier, "hash");
    }
    // Signing comes last because the signature covers all fields set above; success returns the
    // signature's length, not 1.
    check(X509_sign(certificate.get(), issuerKey, EVP_sha256()) > 0, "signing");
    return certificate;
}

template <typename Writer>
void writePem(const QString& path, Writer write) {
    // Mode "w" replaces an existing file; a null BIO fails the check before write is called.
    Owned<BIO, BIO_free_all> file(BIO_new_file(QDir::toNativeSeparators(path).toLocal8Bit().constData(), "w"));
    check(file && write(file.get()), "writing PEM");
}

}  // namespace

TestCertificates makeTestCertificates(const QString& folder) {
    QDir().mkpath(folder);
    const Key caKey = newKey();
    const Certificate ca = newCertificate(caKey.get(), "Development Test CA", 1, nullptr, caKey.get());
    const Key serverKey = newKey();
    const Certificate server = newCertificate(serverKey.get(), "localhost", 2, ca.get(), caKey.get());

    TestCertificates files{folder + "/ca.pem", folder + "/server.pem", folder + "/server.key"};
    writePem(files.caFile, [&](BIO* bio) { return PEM_write_bio_X509(bio, ca.get()) == 1; });
    writePem(files.certificateFile, [&](BIO* bio) { return PEM_write_bio_X509(bio, server.get()) == 1; });
    writePem(files.keyFile, [&](BIO* bio) {
        // With no cipher or passphrase given, the key is written unencrypted.
        return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    QFile::setPermissions(files.keyFile, QFile::ReadOwner | QFile::WriteOwner);
    return files;
}

}  // namespace devserver::testing
