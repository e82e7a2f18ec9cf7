#include "LoopbackServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <QByteArray>
#include <QTcpServer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace httptest {
namespace {

EVP_PKEY* newKey() { return EVP_EC_gen("P-256"); }

// The context names both certificates because some values are computed from them rather than
// spelled out in the text. Whatever such a value draws on must already be set in the certificate.
void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!extension) throw std::runtime_error("certificate extension");
    // X509_add_ext stores a copy, so the extension made here still has to be freed; -1 appends it
    // after those already present.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A null issuer makes a self-signed authority: the certificate becomes its own signer, and
// issuerKey must then be its own key. With an issuer it makes a server certificate. The caller
// owns the result.
X509* newCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey) {
    X509* certificate = X509_new();
    // The version field counts from zero, so 2 means X.509 version 3, the one that carries
    // extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    // Both times are seconds relative to now: valid since an hour ago, for another 24 hours.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : certificate;
    // The subject must be filled in by now, since a self-signed certificate copies its issuer name
    // from itself.
    X509_set_issuer_name(certificate, X509_get_subject_name(signer));
    if (issuer) {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(certificate, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        addExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
    } else {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        // "hash" derives the identifier from the public key, which is why the key is set further
        // up.
        addExtension(certificate, signer, NID_subject_key_identifier, "hash");
    }
    // The signature covers all the fields above, so signing comes last; a change after it would
    // make the certificate invalid.
    X509_sign(certificate, issuerKey, EVP_sha256());
    return certificate;
}

}  // namespace

// The authority comes first because its key signs the server certificate. The serials 1 and 2
// differ because both certificates carry the same issuer name. Only the authority's certificate
// goes to the file; the keys stay in memory.
TestCertificates::TestCertificates(const QString& caFile) : m_caFile(caFile) {
    m_caKey = newKey();
    m_caCertificate = newCertificate(m_caKey, "Loopback Test Authority", 1, nullptr, m_caKey);
    m_serverKey = newKey();
    m_serverCertificate = newCertificate(m_serverKey, "127.0.0.1", 2, m_caCertificate, m_caKey);
    FILE* out = std::fopen(caFile.toLocal8Bit().constData(), "w");
    if (!out) throw std::runtime_error("cannot write the authority's certificate");
    PEM_write_X509(out, m_caCertificate);
    std::fclose(out);
}

TestCertificates::~TestCertificates() {
    X509_free(m_serverCertificate);
    EVP_PKEY_free(m_serverKey);
    X509_free(m_caCertificate);
    EVP_PKEY_free(m_caKey);
}

LoopbackServer::LoopbackServer() : m_server(std::make_unique<httplib::Server>()) {}

LoopbackServer::LoopbackServer(const TestCertificates& certificates)
    : m_server(std::make_unique<httplib::SSLServer>(certificates.serverCertificate(), certificates.serverKey())),
      m_tls(true) {}

// Stopping makes the listening loop return, without which join() would wait for ever. A server
// that was never started has no thread to join.
LoopbackServer::~LoopbackServer() {
    m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

void LoopbackServer::start() {
    // A proxy configured on the machine must not stand between the test and its server.
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        const QByteArray current = qgetenv(name);
        if (!current.contains("127.0.0.1")) qputenv(name, current.isEmpty() ? "127.0.0.1,localhost" : current + ",127.0.0.1,localhost");
    }
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) throw std::runtime_error("cannot bind a loopback port");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Waits for the loop to run, for at most 200 steps of 5 ms, one second in all.
    for (int i = 0; i < 200 && !m_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

QString LoopbackServer::url(const QString& path) const {
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? "https" : "http").arg(m_port).arg(path);
}

namespace {
void serveBoth(httplib::Server& server, const std::string& path, const httplib::Server::Handler& handler) {
    server.Get(path, handler);
    server.Post(path, handler);
}
}  // namespace

void serveEndless(httplib::Server& server, const std::string& path) {
    serveBoth(server, path, [](const httplib::Request&, httplib::Response& res) {
        // The library calls the provider again after each successful write. As sink.done() is
        // never called, the answer ends only when a write fails, for instance because the client
        // has gone.
        res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
            static const std::string piece(64 * 1024, 'e');
            return sink.write(piece.data(), piece.size());
        });
    });
}

void serveTrickle(httplib::Server& server, const std::string& path, std::chrono::milliseconds interval) {
    // The interval is captured by value, since the handler runs long after this function has
    // returned.
    serveBoth(server, path, [interval](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [interval](size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(interval);
            return sink.write("t", 1);
        });
    });
}

// The port is left at zero so that the system picks a free one, and getsockname() then overwrites
// address with the port chosen. The thread starts last, when the socket is already listening.
CannedServer::CannedServer(QByteArray answer) : m_answer(std::move(answer)) {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 8) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on a loopback port");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

CannedServer::~CannedServer() {
    // An idle serve() sees the flag within one 20 ms poll. The listener is closed only after the
    // join, because the thread uses it until then.
    m_stopping = true;
    m_thread.join();
    ::close(m_listener);
}

QString CannedServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void CannedServer::serve() {
    while (!m_stopping) {
        pollfd listener{m_listener, POLLIN, 0};
        // A plain accept() would block without a client and never look at m_stopping again.
        if (::poll(&listener, 1, 20) <= 0) continue;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0) continue;
        // The request's head, then the answer; the body of a POST is not waited for.
        std::string head;
        char buffer[4096];
        // Searching all that has arrived finds the blank line even when it is split between two
        // reads. A second of silence, a closed connection or an error also ends the wait, and the
        // answer is sent regardless.
        for (pollfd in{connection, POLLIN, 0}; head.find("\r\n\r\n") == std::string::npos && ::poll(&in, 1, 1000) > 0;) {
            const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0) break;
            head.append(buffer, size_t(count));
        }
        ::send(connection, m_answer.constData(), size_t(m_answer.size()), MSG_NOSIGNAL);
        ::shutdown(connection, SHUT_RDWR);
        ::close(connection);
    }
}

// The probe gets a free port from the system and releases it on return, so a connection there is
// refused unless something else takes the port in the meantime.
quint16 closedLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// On false the response is already filled in, so the handler must return without touching it. A
// missing header reads as an empty string and is refused like a wrong one.
bool authorized(const httplib::Request& request, httplib::Response& response, const std::string& login,
                const std::string& password) {
    const std::string expected =
        "Basic " + QByteArray::fromStdString(login + ":" + password).toBase64().toStdString();
    if (request.get_header_value("Authorization") == expected) return true;
    response.status = 401;
    response.set_header("WWW-Authenticate", "Basic realm=\"test\"");
    response.set_content("login required", "text/plain");
    return false;
}

}  // namespace httptest
