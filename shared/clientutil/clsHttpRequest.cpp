#include "clsHttpRequest.h"

#include "platform/http/Request.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

const QByteArray defaultBoundary = QByteArrayLiteral("gff6x607k491351");
constexpr qint32 defaultTimeOutMs = 30000;
constexpr qint64 downloadBufferSize = 1024;

QString clientErrorText(qint32 status) {
    static const char* const texts[] = {"invalid syntax",
                                        "access denied",
                                        "payment required",
                                        "request forbidden",
                                        "file not found",
                                        "method is not allowed",
                                        "no response acceptable to client found",
                                        "proxy authentication required",
                                        "server timed out waiting for request",
                                        "user should resubmit with more info",
                                        "the resource is no longer available",
                                        "the server refused to accept request w/o a length",
                                        "precondition given in request failed",
                                        "request entity was too large",
                                        "request URI too long",
                                        "unsupported media type"};
    return status >= 400 && status <= 415 ? QString::fromLatin1(texts[status - 400]) : QString();
}

// Fills the buffer as the internet client's read does, so a body that arrives in small
// pieces still moves in whole buffers; short only at the end of the body. -1 when the
// transfer failed before anything arrived for this buffer.
qint64 fillBuffer(http::Request& request, char* buffer, qint64 size) {
    qint64 filled = 0;
    while (filled < size) {
        const qint64 count = request.read(buffer + filled, size - filled);
        if (count < 0) return filled > 0 ? filled : -1;
        if (count == 0) break;
        filled += count;
    }
    return filled;
}

// A download goes to a private temporary file beside its target, which replaces the target
// only once the whole answer is in: a broken transfer leaves the old file as it was.
class DownloadTarget {
public:
    explicit DownloadTarget(const QString& path)
        : m_path(QFileInfo(path).absoluteFilePath()), m_file(m_path + QStringLiteral(".XXXXXX")) {}
    bool open() { return m_file.open(); }
    bool write(const char* data, qint64 size) { return m_file.write(data, size) == size; }
    bool commit() {
        if (!m_file.flush() || ::fsync(m_file.handle()) != 0) return false;
        if (std::rename(QFile::encodeName(m_file.fileName()).constData(), QFile::encodeName(m_path).constData()) != 0)
            return false;
        m_file.setAutoRemove(false);
        return true;
    }

private:
    QString m_path;
    QTemporaryFile m_file;  // created 0600, removed unless committed
};

}  // namespace

std::pair<QString, qint32> clsHttpRequest::HostAndPort(const QString& host) {
    constexpr qint32 httpsPort = 443;
    const qint32 colon = qint32(host.lastIndexOf(QLatin1Char(':')));
    bool isNumber = false;
    const qint32 port = colon > 0 ? host.mid(colon + 1).toInt(&isNumber) : 0;
    if (isNumber && port > 0 && port < 65536) return {host.left(colon), port};
    return {host, httpsPort};
}

clsHttpRequest::clsHttpRequest() = default;
clsHttpRequest::~clsHttpRequest() = default;

void clsHttpRequest::Init(std::shared_ptr<clsInternetSession> objInternetSession) {
    m_session = std::move(objInternetSession);
}

void clsHttpRequest::setParameters(const QString& sNewValue) { setBody(sNewValue.toUtf8(), sNewValue); }

void clsHttpRequest::setBody(QByteArray body, QString text) {
    m_body = std::move(body);
    m_parameters = std::move(text);
}

void clsHttpRequest::Connect() {
    Procedure proc("clsHttpRequest.Connect");
    proc.inner([&] {
        proc.step();
        const QString prefix = QStringLiteral("Unable to connect to internet.  ");
        if (!m_session) rt::raise(-1, prefix + QStringLiteral("No internet session object as been established."));
        if (m_session->Handle() == 0) rt::raise(-1, prefix + QStringLiteral("No internet session handle has been opened."));
        if (m_port == 0) rt::raise(-1, prefix + QStringLiteral("No port has been specified."));
        if (m_url.isEmpty()) rt::raise(-1, prefix + QStringLiteral("No URL has been specified."));
        GlobalTrace(proc.source(), QStringLiteral("Opening connection to ") + m_url + QStringLiteral(" (Port ") +
                                       QString::number(m_port) + QStringLiteral(" )") + QStringLiteral(". Login = ") +
                                       m_login);
        proc.step();
        if (m_port < 0 || m_port > 65535) rt::raise(rt::err::Overflow);
        m_connected = true;
    });
}

QString clsHttpRequest::requestAddress() const {
    const QString path = m_subDirectory.startsWith(QLatin1Char('/')) ? m_subDirectory : QLatin1Char('/') + m_subDirectory;
    return (m_ssl ? QStringLiteral("https://") : QStringLiteral("http://")) + m_url + QLatin1Char(':') +
           QString::number(m_port) + path;
}

void clsHttpRequest::OpenRequest(const QString& sRequestType, qint32 eContentType) {
    Procedure proc("clsHttpRequest.OpenRequest");
    proc.inner([&] {
        proc.step();
        if (!m_connected) rt::raise(-1, QStringLiteral("No internet connection has been opened prior to the OpenRequest call"));
        if (m_subDirectory.isEmpty())
            rt::raise(-1, QStringLiteral("No SubDirectory has been specified prior to the OpenRequest call."));
        GlobalTrace(proc.source(), QStringLiteral("Before HttpOpenRequest"));
        const bool get = sRequestType == QLatin1String("GET");
        if (get) setParameters(QString());
        const QUrl address(requestAddress(), QUrl::StrictMode);
        // URL is a host name alone: one that carries a port, a path or a user would send
        // the request somewhere other than the server and port given.
        if (!address.isValid() || address.host().compare(m_url, Qt::CaseInsensitive) != 0 ||
            !address.userInfo().isEmpty() || address.port() != m_port) {
            proc.step();
            rt::raise(-1, QStringLiteral("Unable to open HTTP request to ") + m_url + QLatin1Char(':') +
                              QString::number(m_port) + m_subDirectory + QStringLiteral(". Error = ") +
                              QString::number(http::failure::InvalidUrl));
        }
        m_failedStatus.reset();
        m_request = std::make_unique<http::Request>(m_session->session(),
                                                    get ? http::Request::Method::Get : http::Request::Method::Post, address);
        m_request->setVersion(http::Request::Version::Http10);
        m_request->setFollowRedirects(get);
        m_request->setCredentials(m_login, m_password);
        m_request->setHeader("Accept-Language", "en");
        m_request->setHeader("Connection", "Keep-Alive");
        m_request->setHeader("Content-Type", eContentType == 0 ? QByteArray("application/x-www-form-urlencoded")
                                                               : "multipart/form-data;boundary=" + defaultBoundary);
        if (m_timeOut == 0) m_timeOut = defaultTimeOutMs;
        // A trickle slower than the speed limit fails within the time-out, as silence does;
        // a time-out the caller gave bounds the whole exchange too, within the session's bound.
        http::Timeouts timeouts = m_request->timeouts();
        timeouts.connectMs = timeouts.sendMs = timeouts.receiveMs = m_timeOut;
        timeouts.lowSpeedSeconds = (m_timeOut + 999) / 1000;
        if (m_timeOutGiven && (timeouts.exchangeMs <= 0 || m_timeOut < timeouts.exchangeMs)) timeouts.exchangeMs = m_timeOut;
        m_request->setTimeouts(timeouts);
        const TRACE_LEVEL heavy = TRACE_LEVEL::tlHEAVYDEBUG;
        GlobalTrace(proc.source(), QStringLiteral("1 0 INTERNET_OPTION_CONNECT_TIMEOUT"), heavy);
        GlobalTrace(proc.source(), QStringLiteral("1 INTERNET_OPTION_RECEIVE_TIMEOUT"), heavy);
        GlobalTrace(proc.source(), QStringLiteral("1 INTERNET_OPTION_SEND_TIMEOUT"), heavy);
    });
}

qint32 clsHttpRequest::SendRequest(QString& sHttpError, bool bLogRequest) {
    Procedure proc("clsHttpRequest.SendRequest");
    return proc.inner([&]() -> qint32 {
        proc.step();
        if (!m_request) rt::raise(-1, QStringLiteral("No http request was opened prior to call to SendRequest."));
        if (bLogRequest)
            GlobalTrace(proc.source(), QStringLiteral("Sending request: ") + m_url + m_subDirectory + QLatin1Char('?') +
                                           m_parameters);
        if (!m_request->send(m_body)) {
            m_lastFailure = m_request->failureNumber();
            GlobalTrace(proc.source(),
                        QStringLiteral("HttpSendRequest failed.  GetLastError = ") + QString::number(m_lastFailure));
        }
        qint32 number = 0;
        QString text;
        if (!checkStatus(number, text) || !checkContentLength(number, text)) {
            sHttpError = text;
            return number;
        }
        GlobalTrace(proc.source(), QStringLiteral("Request will return ") + QString::number(m_contentLength) +
                                       QStringLiteral(" bytes."));
        return m_request->status();
    });
}

bool clsHttpRequest::checkStatus(qint32& number, QString& text) {
    const QString source = QStringLiteral("clsHttpRequest.CheckStatus");
    qint32 status = m_request ? m_request->status() : 0;
    QString reason;
    if (status > 0) {
        if (status >= 200 && status <= 299) {
            if (status != 200 && status != 202)
                GlobalTrace(source, QStringLiteral("Unexpected Error Status returned by HttpQueryInfo after HttpSendRequest: ") +
                                        QString::number(status));
            return true;
        }
        number = status;
        reason = clientErrorText(status);
        if (reason.isEmpty()) {
            GlobalTrace(source, QStringLiteral("Unexpected Error Status returned by HttpQueryInfo after HttpSendRequest: ") +
                                    QString::number(status));
            reason = m_request->reasonPhrase().isEmpty() ? QStringLiteral("unexpected status") : m_request->reasonPhrase();
        }
    } else {
        GlobalTrace(source, QStringLiteral("HttpQueryInfo failed.  GetLastError = ") + QString::number(m_lastFailure));
        number = -1;
        status = m_lastFailure != 0 ? m_lastFailure : 404;
        reason = m_lastFailure != 0 ? QStringLiteral("Unspecified error raised by HttpQueryInfo") : QStringLiteral("File not found.");
    }
    text = QStringLiteral("Http error ") + QString::number(status) + QStringLiteral(": ") + reason;
    m_failedStatus.emplace(number, text);
    return false;
}

bool clsHttpRequest::checkContentLength(qint32& number, QString& text) {
    // Each answer has its own length; one that announces none leaves 0 (unknown). A length
    // that is no number (or overflows) is refused: read as unknown, a short body would
    // pass for a complete one.
    const std::optional<QByteArray> header = m_request->header("Content-Length");
    bool isNumber = false;
    const qint64 length = header ? header->trimmed().toLongLong(&isNumber) : 0;
    if (header && (!isNumber || length < 0)) {
        m_contentLength = 0;
        number = -1;
        text = QStringLiteral("Http error ") + QString::number(http::failure::InvalidServerResponse) +
               QStringLiteral(": invalid Content-Length ") + QString::fromLatin1(header->left(40));
        m_failedStatus.emplace(number, text);
        return false;
    }
    m_contentLength = length;
    return true;
}

void clsHttpRequest::DownloadFile(const QString& sFilePath, bool bTrackProgress) {
    Procedure proc("clsHttpRequest.DownloadFile");
    proc.inner([&] {
        proc.step();
        // Checked before the file is touched, so a failed call loses nothing.
        if (!m_request || m_request->status() == 0)
            rt::raise(http::failure::InvalidHandle, QStringLiteral("Unable to open an answered HTTP request for ") +
                                                        sFilePath + QStringLiteral(" in order to begin download."));
        if (m_failedStatus) rt::raise(m_failedStatus->first, m_failedStatus->second);
        DownloadTarget file(sFilePath);
        if (!file.open()) {
            proc.step();
            rt::raise(-2, QStringLiteral("Unable to open a file in order to download the content from the internet.  FileName = ") +
                              sFilePath);
        }
        char buffer[downloadBufferSize];
        qint64 total = 0;
        qint16 lastPercent = 0;
        std::optional<qint32> readFailure;
        for (;;) {
            const qint64 count = fillBuffer(*m_request, buffer, downloadBufferSize);
            if (count < 0) {
                readFailure = m_request->failureNumber();
                GlobalTrace(proc.source(), QStringLiteral("InternetReadFile Error ") + QString::number(*readFailure));
                break;
            }
            if (count == 0) break;
            total += count;
            if (!file.write(buffer, count)) {
                proc.step();
                rt::raise(-2, QStringLiteral("Unable to write the content downloaded from the internet.  FileName = ") +
                                  sFilePath);
            }
            if (bTrackProgress && m_contentLength > 0) {
                const auto percent = qint16(std::min<qint64>(total * 100 / m_contentLength, 32767));
                if (percent > lastPercent) {
                    lastPercent = percent;
                    Fire_PercentDownloaded(percent);
                }
            }
        }
        GlobalTrace(proc.source(), QString::number(total) + QStringLiteral(" bytes received for ") + sFilePath);
        proc.step();
        if (m_contentLength > 0 && total != m_contentLength)
            rt::raise(-1, QStringLiteral("Request failed to download the expected number of bytes in the file.  ") +
                              QStringLiteral("Expected: ") + QString::number(m_contentLength) +
                              QStringLiteral(". Downloaded: ") + QString::number(total));
        // An answer of unknown length that broke off is no complete download either.
        if (readFailure)
            rt::raise(-1, QStringLiteral("Request failed to download the file.  Error ") + QString::number(*readFailure) +
                              QStringLiteral(". Downloaded: ") + QString::number(total));
        if (!file.commit()) {
            proc.step();
            rt::raise(-2, QStringLiteral("Unable to write the content downloaded from the internet.  FileName = ") +
                              sFilePath);
        }
        GlobalTrace(proc.source(), QString::number(total) + QStringLiteral(" bytes written to ") + sFilePath);
        GlobalTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

void clsHttpRequest::ReadFileFromURL(QString sUrl, const QString& sDownloadFilePath) {
    Procedure proc("clsHttpRequest.ReadFileFromURL");
    proc.inner([&] {
        proc.step();
        if (!m_session) rt::raise(-1, QStringLiteral("InternetOpenURL is unable to open handle to: ") + sUrl);
        m_failedStatus.reset();
        m_request = std::make_unique<http::Request>(m_session->session(), http::Request::Method::Get, QUrl(sUrl));
        m_request->setFollowRedirects(true);
        if (!m_request->send()) {
            m_lastFailure = m_request->failureNumber();
            rt::raise(-1, QStringLiteral("InternetOpenURL is unable to open handle to: ") + sUrl);
        }
        qint32 number = 0;
        QString text;
        proc.step();
        if (!checkStatus(number, text) || !checkContentLength(number, text))
            rt::raise(-1, QStringLiteral("Error downloading from surl:\r\n\r\n") + text);
        DownloadFile(sDownloadFilePath, false);
        m_request.reset();
    });
}

void clsHttpRequest::CloseRequest() {
    Procedure proc("clsHttpRequest.CloseRequest");
    proc.inner([&] { m_request.reset(); });
}

qint32 clsHttpRequest::uploadFile(const multipart::Fields& fields, const QString& uploadFileName, QString& sHttpError,
                                  const QString& mimeType) {
    Procedure proc("clsHttpRequest.DoBinaryUpload");
    qint32 result = 0;
    proc.ignoring([&] {
        proc.step();
        QFile file(uploadFileName);
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (!file.isOpen() || file.error() != QFileDevice::NoError) {
            sHttpError = QStringLiteral("Error uploading ") + uploadFileName + QStringLiteral(": file does not exist.");
            result = -1;
            return;
        }
        const multipart::Body body = multipart::build(fields, uploadFileName, mimeType, content, defaultBoundary);
        // The fields may carry what a user wrote (a problem report's note): heavy debug only.
        GlobalTrace(proc.source(),
                    QStringLiteral("Parameters without binary file content: \r\n") + QString::fromUtf8(body.head),
                    TRACE_LEVEL::tlHEAVYDEBUG);
        // One character per byte, so Parameters holds the body as it goes out.
        setBody(body.bytes, QString::fromLatin1(body.bytes));
        proc.step();
        if (!m_request) rt::raise(-1, QStringLiteral("No http request was opened prior to call to SendRequest."));
        m_request->setHeader("Content-Type", "multipart/form-data;boundary=" + body.boundary);
        result = SendRequest(sHttpError, false);
    });
    return result;
}

bool clsHttpRequest::EndRequest() {
    Procedure proc("clsHttpRequest.EndRequest");
    return proc.logged([&] { return m_request && m_request->status() > 0; });
}
