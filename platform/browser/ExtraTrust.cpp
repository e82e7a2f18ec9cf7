/*
 * Verifies a server's chain with OpenSSL against a store filled from the extra file alone.
 * Certificates cross over from Qt as DER; the first is the one verified, the others only help to
 * build the path. A file that cannot be loaded, a first certificate that cannot be parsed or a
 * host that cannot be set gives false.
 */
#include "platform/browser/ExtraTrust.h"

#include <QHostAddress>
#include <memory>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

namespace browser {
namespace {

template <class T, void (*Free)(T*)>
struct Freed {
    void operator()(T* p) const { Free(p); }
};
using Store = std::unique_ptr<X509_STORE, Freed<X509_STORE, X509_STORE_free>>;
using StoreContext = std::unique_ptr<X509_STORE_CTX, Freed<X509_STORE_CTX, X509_STORE_CTX_free>>;
using Certificate = std::unique_ptr<X509, Freed<X509, X509_free>>;
// Frees the certificates along with the stack, so the stack must own each one pushed.
void freeCertificates(STACK_OF(X509) * stack) { sk_X509_pop_free(stack, X509_free); }
using Certificates = std::unique_ptr<STACK_OF(X509), Freed<STACK_OF(X509), freeCertificates>>;

Certificate parsed(const QSslCertificate& certificate) {
    const QByteArray der = certificate.toDer();
    // d2i_X509 moves the pointer it is given past the bytes it read, hence a local one. Bad DER
    // yields null, which callers test for.
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    return Certificate(d2i_X509(nullptr, &bytes, long(der.size())));
}

}  // namespace

QString extraCaFile() { return qEnvironmentVariable("QUILLON_CA_FILE"); }

bool trustedByExtraCa(const QList<QSslCertificate>& chain, const QString& host) {
    const QString file = extraCaFile();
    if (file.isEmpty() || chain.isEmpty() || host.isEmpty()) return false;
    const Store store(X509_STORE_new());
    if (!store || X509_STORE_load_file(store.get(), file.toLocal8Bit().constData()) != 1) return false;
    const Certificate leaf = parsed(chain.first());
    const Certificates intermediates(sk_X509_new_null());
    if (!leaf || !intermediates) return false;
    // Only a successful push hands the certificate to the stack, and release() then prevents a
    // second free. One that fails to parse or push is left out.
    for (qsizetype i = 1; i < chain.size(); ++i)
        if (Certificate next = parsed(chain[i]); next && sk_X509_push(intermediates.get(), next.get()) > 0) next.release();
    // Declared last, so it is freed before the store and certificates it points to.
    const StoreContext context(X509_STORE_CTX_new());
    if (!context || X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), intermediates.get()) != 1) return false;
    X509_VERIFY_PARAM* check = X509_STORE_CTX_get0_param(context.get());
    X509_VERIFY_PARAM_set_purpose(check, X509_PURPOSE_SSL_SERVER);
    const QByteArray name = host.toUtf8();
    // A host that parses as an IP address is matched against the certificate's addresses, any
    // other against its host names.
    const bool named = QHostAddress(host).isNull() ? X509_VERIFY_PARAM_set1_host(check, name.constData(), size_t(name.size())) == 1
                                                   : X509_VERIFY_PARAM_set1_ip_asc(check, name.constData()) == 1;
    return named && X509_verify_cert(context.get()) == 1;
}

}  // namespace browser
