#pragma once
// A real HTTP or HTTPS server on loopback for the tests of the HTTP classes: the test
// adds its routes, then start() binds a free port and serves on a thread of its own.
#include "platform/http/Session.h"

#include <httplib.h>

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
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

// Routes (GET and POST) of misbehaving servers: an answer that never ends (as fast as the
// client takes it) and one that trickles a byte at every interval, for ever.
void serveEndless(httplib::Server& server, const std::string& path);
void serveTrickle(httplib::Server& server, const std::string& path, std::chrono::milliseconds interval);

// Limits that stop a misbehaving server soon: the whole exchange (the speed left
// unchecked), or the speed (over a window as short as the silence limits).
inline http::Timeouts exchangeLimitedTo(qint32 ms) {
    http::Timeouts timeouts;
    timeouts.exchangeMs = ms;
    timeouts.lowSpeedBytesPerSecond = 0;
    return timeouts;
}
inline http::Timeouts speedLimitedTo(qint32 bytesPerSecond, qint32 seconds) {
    http::Timeouts timeouts;
    timeouts.lowSpeedBytesPerSecond = bytesPerSecond;
    timeouts.lowSpeedSeconds = seconds;
    timeouts.sendMs = timeouts.receiveMs = seconds * 1000;
    return timeouts;
}

// A loopback server that answers every connection with the same bytes as written, for
// answers no well-behaved server library sends.
class CannedServer {
public:
    explicit CannedServer(QByteArray answer);
    ~CannedServer();
    CannedServer(const CannedServer&) = delete;
    CannedServer& operator=(const CannedServer&) = delete;
    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by path.
    QString url(const QString& path) const;

private:
    void serve();
    QByteArray m_answer;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

// A loopback port that nothing listens on.
quint16 closedLoopbackPort();

// Requires the request's Basic credentials to be login and password, else answers 401.
bool authorized(const httplib::Request& request, httplib::Response& response, const std::string& login,
                const std::string& password);

}  // namespace httptest
