#pragma once
// The synchronous HTTP client the utility classes sit on: one session per owner (agent,
// time-outs, trusted certificates), requests that block until their answer's head has
// arrived and then hand the body out in pieces. The system's proxy settings (the
// http_proxy, https_proxy and no_proxy variables) apply; certificates are always verified.
#include <QString>
#include <QtGlobal>

namespace http {

// Milliseconds; 0 means the client's own default for connecting and no limit for sending
// and receiving.
struct Timeouts {
    qint32 connectMs = 60000;
    qint32 sendMs = 30000;
    qint32 receiveMs = 30000;
};

class Session {
public:
    explicit Session(QString agent);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // False when the client library could not be set up; requests then fail.
    bool isOpen() const { return m_open; }
    const QString& agent() const { return m_agent; }

    // What requests made afterwards use unless they set their own.
    const Timeouts& timeouts() const { return m_timeouts; }
    void setTimeouts(const Timeouts& timeouts) { m_timeouts = timeouts; }

    // A file of trusted certificate authorities used instead of the system's store (tests,
    // private installations); empty for the system's store.
    const QString& caFile() const { return m_caFile; }
    void setCaFile(const QString& path) { m_caFile = path; }

    // Major and minor version of the client library.
    static std::pair<qint32, qint32> libraryVersion();

private:
    QString m_agent;
    bool m_open = false;
    Timeouts m_timeouts;
    QString m_caFile;
};

}  // namespace http
