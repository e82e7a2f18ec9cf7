#include "Request.h"

#include "CurlFailure.h"

#include <curl/curl.h>

#include <chrono>
#include <cstring>

namespace http {
namespace {

using Clock = std::chrono::steady_clock;

// Bytes of body held back before the transfer pauses for the reader.
constexpr qsizetype maxPending = 64 * 1024;

}  // namespace

struct Request::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    QByteArray body;
    bool followRedirects = false;
    Timeouts timeouts;

    // The head of the answer being received: its status line and headers.
    QByteArray statusLine;
    std::vector<std::pair<QByteArray, QByteArray>> headers;

    QByteArray pending;
    qsizetype pendingRead = 0;
    bool bodyStarted = false;
    bool paused = false;
    bool done = false;
    CURLcode result = CURLE_OK;

    curl_off_t uploaded = 0, downloaded = 0;
    Clock::time_point lastActivity = Clock::now();

    qint32 failureNumber = 0;
    QString failureText;

    ~Transfer() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        if (headerList) curl_slist_free_all(headerList);
    }

    void fail(qint32 number, QString text) {
        failureNumber = number;
        failureText = std::move(text);
    }
    void failWith(CURLcode code) {
        fail(failureForCurlCode(code), errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code)));
    }

    long responseCode() const {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
    // A redirect that the client follows itself: its body is not the answer.
    bool followingRedirect() const {
        const long code = responseCode();
        if (!followRedirects || code < 300 || code > 399) return false;
        return std::any_of(headers.begin(), headers.end(),
                           [](const auto& h) { return h.first.compare("location", Qt::CaseInsensitive) == 0; });
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
        t.lastActivity = Clock::now();
        if (line.startsWith("HTTP/")) {
            t.statusLine = line;
            t.headers.clear();
        } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
            t.headers.emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        }
        return size * count;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        t.lastActivity = Clock::now();
        if (t.followingRedirect()) return size * count;
        if (t.pending.size() - t.pendingRead >= maxPending) {
            t.paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        t.bodyStarted = true;
        t.pending.append(data, qsizetype(size * count));
        return size * count;
    }

    static int onProgress(void* self, curl_off_t, curl_off_t downloadedNow, curl_off_t, curl_off_t uploadedNow) {
        auto& t = *static_cast<Transfer*>(self);
        if (downloadedNow != t.downloaded || uploadedNow != t.uploaded) {
            t.downloaded = downloadedNow;
            t.uploaded = uploadedNow;
            t.lastActivity = Clock::now();
        }
        return 0;
    }

    // Sending and receiving have their own limits; connecting is bounded by the client.
    bool idleTooLong() const {
        curl_off_t connected = 0;
        curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &connected);
        if (connected == 0) return false;
        const qint32 limit = uploaded < curl_off_t(body.size()) ? timeouts.sendMs : timeouts.receiveMs;
        return limit > 0 && Clock::now() - lastActivity > std::chrono::milliseconds(limit);
    }

    // One round of the transfer: move what can be moved, then wait briefly for the network.
    void drive() {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                done = true;
                result = message->data.result;
            }
        }
        if (done) return;
        if (idleTooLong()) {
            done = true;
            result = CURLE_OPERATION_TIMEDOUT;
            std::snprintf(errorBuffer, sizeof errorBuffer, "No data moved for %d ms",
                          int(uploaded < curl_off_t(body.size()) ? timeouts.sendMs : timeouts.receiveMs));
            return;
        }
        curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    }
};

Request::Request(Session& session, Method method, QUrl url)
    : m_session(session), m_method(method), m_url(std::move(url)), m_timeouts(session.timeouts()) {}

Request::~Request() = default;

void Request::setCredentials(const QString& login, const QString& password) {
    m_login = login;
    m_password = password;
}

void Request::setHeader(const QByteArray& name, const QByteArray& value) {
    std::erase_if(m_headers, [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
    if (!value.isEmpty()) m_headers.emplace_back(name, value);
}

bool Request::send(const QByteArray& body) {
    m_transfer = std::make_unique<Transfer>();
    Transfer& t = *m_transfer;
    const QString scheme = m_url.scheme().toLower();
    if (!m_session.isOpen()) {
        t.fail(failure::InvalidHandle, QStringLiteral("The internet session is not open."));
        return false;
    }
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        t.fail(failure::UnrecognizedScheme, QStringLiteral("Only http and https addresses are opened."));
        return false;
    }
    t.multi = curl_multi_init();
    t.easy = curl_easy_init();
    if (!t.multi || !t.easy) {
        t.fail(failure::OutOfMemory, QStringLiteral("The transfer could not be set up."));
        return false;
    }
    t.body = body;
    t.followRedirects = m_followRedirects && m_method == Method::Get;
    t.timeouts = m_timeouts;

    CURL* e = t.easy;
    const QByteArray url = m_url.toEncoded();
    const QByteArray agent = m_session.agent().toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION,
                     m_version == Version::Http10 ? long(CURL_HTTP_VERSION_1_0) : long(CURL_HTTP_VERSION_1_1));
    if (m_method == Method::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.constData());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (t.followRedirects) {
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    const QByteArray login = m_login.toUtf8(), password = m_password.toUtf8();
    if (!login.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(e, CURLOPT_USERNAME, login.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = m_session.caFile().toUtf8();
    if (!caFile.isEmpty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile.constData());
    if (m_timeouts.connectMs > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(m_timeouts.connectMs));

    // No interim "100 Continue" round: the body goes with the head.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    for (const auto& [name, value] : m_headers)
        t.headerList = curl_slist_append(t.headerList, (name + ": " + value).constData());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);

    curl_multi_add_handle(t.multi, e);
    t.lastActivity = Clock::now();
    while (!t.bodyStarted && !t.done) t.drive();
    if (t.done && t.result != CURLE_OK) t.failWith(t.result);
    return t.responseCode() > 0;
}

qint32 Request::status() const { return m_transfer && m_transfer->easy ? qint32(m_transfer->responseCode()) : 0; }

QString Request::reasonPhrase() const {
    if (!m_transfer) return {};
    const QList<QByteArray> parts = m_transfer->statusLine.split(' ');
    return parts.size() > 2 ? QString::fromLatin1(parts.mid(2).join(' ')) : QString();
}

std::optional<QByteArray> Request::header(const QByteArray& name) const {
    if (!m_transfer) return std::nullopt;
    for (const auto& [key, value] : m_transfer->headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return std::nullopt;
}

qint64 Request::read(char* buffer, qint64 size) {
    if (!m_transfer || !m_transfer->easy) {
        if (!m_transfer) m_transfer = std::make_unique<Transfer>();
        m_transfer->fail(failure::InvalidHandle, QStringLiteral("No request has been sent."));
        return -1;
    }
    Transfer& t = *m_transfer;
    while (t.pendingRead >= t.pending.size()) {
        t.pending.clear();
        t.pendingRead = 0;
        if (t.done) {
            if (t.result == CURLE_OK) return 0;
            t.failWith(t.result);
            return -1;
        }
        if (t.paused) {
            t.paused = false;
            t.lastActivity = Clock::now();
            curl_easy_pause(t.easy, CURLPAUSE_CONT);
            continue;
        }
        t.drive();
    }
    const qint64 count = std::min<qint64>(size, t.pending.size() - t.pendingRead);
    std::memcpy(buffer, t.pending.constData() + t.pendingRead, size_t(count));
    t.pendingRead += count;
    return count;
}

qint32 Request::failureNumber() const { return m_transfer ? m_transfer->failureNumber : 0; }

const QString& Request::failureText() const {
    static const QString none;
    return m_transfer ? m_transfer->failureText : none;
}

}  // namespace http
