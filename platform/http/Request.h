#pragma once
// One synchronous exchange on a session: set it up, send() blocks until the answer's
// status and headers are in (or the exchange failed), then read() hands the body out
// in pieces as it arrives.
#include "MaskedSecret.h"
#include "Session.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

namespace http {

// Failure numbers in the numbering of the Windows internet client (12000 and up), so a
// transport failure classifies the same way on every platform.
namespace failure {
constexpr qint32 OutOfMemory = 8;
constexpr qint32 Timeout = 12002;
constexpr qint32 InternalError = 12004;
constexpr qint32 InvalidUrl = 12005;
constexpr qint32 UnrecognizedScheme = 12006;
constexpr qint32 NameNotResolved = 12007;
constexpr qint32 CannotConnect = 12029;
constexpr qint32 ConnectionAborted = 12030;
constexpr qint32 ConnectionReset = 12031;
constexpr qint32 InvalidCertificateAuthority = 12045;
constexpr qint32 InvalidServerResponse = 12152;
constexpr qint32 SecureChannelError = 12157;
constexpr qint32 InvalidHandle = 6;
}  // namespace failure

class Request {
public:
    enum class Method { Get, Post };
    enum class Version { Http10, Http11 };

    // url must be http or https; any other scheme fails at send().
    Request(Session& session, Method method, QUrl url);
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // Basic authentication; an empty login sends none.
    void setCredentials(const QString& login, const MaskedSecret& password);
    void setTimeouts(const Timeouts& timeouts) { m_timeouts = timeouts; }
    const Timeouts& timeouts() const { return m_timeouts; }
    // Answer bodies longer than this many bytes fail; 0: no bound. The session's at first.
    void setMaxAnswerBytes(qint64 bytes) { m_maxAnswerBytes = bytes; }
    // Replaces a header of the same name; an empty value removes it.
    void setHeader(const QByteArray& name, const QByteArray& value);
    void setFollowRedirects(bool follow) { m_followRedirects = follow; }
    void setVersion(Version version) { m_version = version; }

    // Sends the request with body (POST) and waits for the answer's head. False when no
    // answer came or its head was refused (an announced length past the bound or past any
    // number, the time limits); failureNumber() and failureText() then say why.
    bool send(const QByteArray& body = {});

    // The answer's status (0 before an answer), its reason phrase and its headers.
    qint32 status() const;
    QString reasonPhrase() const;
    std::optional<QByteArray> header(const QByteArray& name) const;

    // Up to size bytes of the body: the count read, 0 at the end of the body, -1 when the
    // transfer failed (failureNumber() and failureText() say why).
    qint64 read(char* buffer, qint64 size);

    qint32 failureNumber() const;
    const QString& failureText() const;

private:
    struct Transfer;
    Session& m_session;
    Method m_method;
    QUrl m_url;
    QString m_login;
    MaskedSecret m_password;
    Timeouts m_timeouts;
    qint64 m_maxAnswerBytes;
    std::vector<std::pair<QByteArray, QByteArray>> m_headers;
    bool m_followRedirects = false;
    Version m_version = Version::Http11;
    std::unique_ptr<Transfer> m_transfer;
};

}  // namespace http
