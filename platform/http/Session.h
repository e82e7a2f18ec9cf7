#pragma once
// The synchronous HTTP client the utility classes sit on: one session per owner (agent,
// time-outs, answer bound, an extra trusted authority), requests that block until their
// answer's head has arrived and then hand the body out in pieces. The system's proxy
// settings (the http_proxy, https_proxy and no_proxy variables) apply; certificates are
// always verified.
#include <QString>
#include <QtGlobal>

namespace http {

// Milliseconds; 0 means the client's own default for connecting and no limit for the
// others.
struct Timeouts {
    qint32 connectMs = 60000;
    qint32 sendMs = 30000;     // without a byte sent
    qint32 receiveMs = 30000;  // without a byte received
    // The whole exchange, from connecting to the answer's last byte: a server that keeps
    // trickling cannot hold the caller for longer.
    qint32 exchangeMs = 30 * 60 * 1000;
    // An exchange slower than this many bytes a second over this many seconds (at least
    // as long as the silence limits) fails; either 0 switches the check off.
    qint32 lowSpeedBytesPerSecond = 100;
    qint32 lowSpeedSeconds = 30;
};

// The largest answer body a client takes unless told otherwise: far above any dictation
// file, far below what would fill the disk.
constexpr qint64 defaultMaxAnswerBytes = qint64(1) << 30;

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

    // Answer bodies longer than this many bytes fail; 0: no bound.
    qint64 maxAnswerBytes() const { return m_maxAnswerBytes; }
    void setMaxAnswerBytes(qint64 bytes) { m_maxAnswerBytes = bytes; }

    // A file of certificate authorities trusted beside the system's store; it starts as the
    // installation's setting (QUILLON_CA_FILE), empty for the system's store alone.
    const QString& caFile() const { return m_caFile; }
    void setCaFile(const QString& path) { m_caFile = path; }

    // Major and minor version of the client library.
    static std::pair<qint32, qint32> libraryVersion();

private:
    QString m_agent;
    bool m_open = false;
    Timeouts m_timeouts;
    qint64 m_maxAnswerBytes = defaultMaxAnswerBytes;
    QString m_caFile;
};

}  // namespace http
