#pragma once
// A real HTTP or HTTPS server on loopback for the tests of the HTTP classes: the test
// adds its routes, then start() binds a free port and serves on a thread of its own.
#include <httplib.h>

#include <QString>
#include <memory>
#include <thread>

namespace httptest {

// A certificate authority made for the test and a server certificate it signed for
// 127.0.0.1 and localhost; the authority's certificate is written to a PEM file.
class TestCertificates {
public:
    explicit TestCertificates(const QString& caFile);
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;
    const QString& caFile() const { return m_caFile; }
    X509* serverCertificate() const { return m_serverCertificate; }
    EVP_PKEY* serverKey() const { return m_serverKey; }

private:
    QString m_caFile;
    EVP_PKEY* m_caKey = nullptr;
    X509* m_caCertificate = nullptr;
    EVP_PKEY* m_serverKey = nullptr;
    X509* m_serverCertificate = nullptr;
};

class LoopbackServer {
public:
    LoopbackServer();
    explicit LoopbackServer(const TestCertificates& certificates);
    ~LoopbackServer();
    httplib::Server& routes() { return *m_server; }
    void start();
    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" or "https://..." followed by path.
    QString url(const QString& path) const;

private:
    std::unique_ptr<httplib::Server> m_server;
    bool m_tls = false;
    int m_port = 0;
    std::thread m_thread;
};

// A loopback port that nothing listens on.
quint16 closedLoopbackPort();

// Requires the request's Basic credentials to be login and password, else answers 401.
bool authorized(const httplib::Request& request, httplib::Response& response, const std::string& login,
                const std::string& password);

}  // namespace httptest
