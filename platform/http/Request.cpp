/*
 * Runs one HTTP exchange on a private libcurl multi handle, pumped from the calling thread, so
 * nothing moves between calls. send() builds a Transfer, whose callbacks fill the head and a
 * bounded buffer, and drives it until body bytes arrive or the exchange ends. read() empties that
 * buffer and drives again when it runs dry, resuming a transfer the full buffer had paused.
 * Failures are kept in the Transfer, so a later send() discards them with the old answer.
 */
#include "Request.h"

#include "CurlExchange.h"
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

// State of one exchange, at a fixed heap address because the callbacks hold a reference to it.
struct Request::Transfer {
    CURLM* multi = nullptr;
    std::unique_ptr<CurlExchange> exchange;
    CURL* easy = nullptr;

    qsizetype bodySize = 0;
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
    // The exchange failed on the answer's head: there is no answer to read.
    bool headRefused = false;
    CURLcode result = CURLE_OK;

    curl_off_t uploaded = 0, downloaded = 0;
    Clock::time_point lastActivity = Clock::now();

    qint32 failureNumber = 0;
    QString failureText;

    // libcurl wants the easy handle out of the multi handle before either is cleaned up, so the
    // exchange goes here explicitly; left to member destruction, it would outlive the multi
    // handle.
    ~Transfer() {
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        exchange.reset();
        if (multi) curl_multi_cleanup(multi);
    }

    void fail(qint32 number, QString text) {
        failureNumber = number;
        failureText = std::move(text);
    }
    void failWith(CURLcode code) { fail(failureForCurlCode(code), exchange->describe(code)); }

    long responseCode() const { return exchange ? exchange->responseCode() : 0; }
    // A redirect that the client follows itself: its body is not the answer.
    bool followingRedirect() const {
        const long code = responseCode();
        if (!followRedirects || code < 300 || code > 399) return false;
        // A 3xx without Location, such as 304, is a final answer and not followed.
        return std::any_of(headers.begin(), headers.end(),
                           [](const auto& h) { return h.first.compare("location", Qt::CaseInsensitive) == 0; });
    }

    void onHeader(const QByteArray& raw) {
        const QByteArray line = raw.trimmed();
        lastActivity = Clock::now();
        // A status line opens a new head, so those of a 100 Continue or a followed redirect are
        // dropped and only the last one's headers remain.
        if (line.startsWith("HTTP/")) {
            statusLine = line;
            headers.clear();
        } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
            headers.emplace_back(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        }
    }

    size_t onBody(const char* data, size_t size) {
        lastActivity = Clock::now();
        // Reported as consumed, since a smaller count would make libcurl abort; bodyStarted stays
        // false, so send() waits for the final answer.
        if (followingRedirect()) return size;
        // Tested before appending: with 65,535 unread bytes the block is still taken whole, with
        // 65,536 it is refused. libcurl keeps a refused block and delivers it again after the
        // pause.
        if (pending.size() - pendingRead >= maxPending) {
            paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        bodyStarted = true;
        pending.append(data, qsizetype(size));
        return size;
    }

    void onProgress(curl_off_t downloadedNow, curl_off_t uploadedNow) {
        // libcurl reports progress even when nothing moved, so only a changed counter counts as
        // activity.
        if (downloadedNow != downloaded || uploadedNow != uploaded) {
            downloaded = downloadedNow;
            uploaded = uploadedNow;
            lastActivity = Clock::now();
        }
    }

    // Sending and receiving each have a limit on silence; connecting is bounded by the
    // client, and the whole exchange and its speed by the client too.
    qint32 silenceLimit() const { return uploaded < curl_off_t(bodySize) ? timeouts.sendMs : timeouts.receiveMs; }
    bool idleTooLong() const {
        curl_off_t connected = 0;
        curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &connected);
        if (connected == 0) return false;
        // With 1,000 body bytes and 400 sent the send limit applies; without a body the receive
        // limit does from the start.
        const qint32 limit = silenceLimit();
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
                result = exchange->outcome(message->data.result);
            }
        }
        if (done) return;
        if (idleTooLong()) {
            done = true;
            result = CURLE_OPERATION_TIMEDOUT;
            // Given to the exchange because failWith() later asks it for the text.
            exchange->setErrorText(QStringLiteral("No data moved for %1 ms").arg(silenceLimit()));
            return;
        }
        // Returns early on network activity, so 20 ms only bounds how late the silence check runs.
        curl_multi_poll(multi, nullptr, 0, 20, nullptr);
    }
};

Request::Request(Session& session, Method method, QUrl url)
    : m_session(session),
      m_method(method),
      m_url(std::move(url)),
      m_timeouts(session.timeouts()),
      m_maxAnswerBytes(session.maxAnswerBytes()) {}

Request::~Request() = default;

void Request::setCredentials(const QString& login, const MaskedSecret& password) {
    m_login = login;
    m_password = password;
}

void Request::setHeader(const QByteArray& name, const QByteArray& value) {
    std::erase_if(m_headers, [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
    if (!value.isEmpty()) m_headers.emplace_back(name, value);
}

bool Request::send(const QByteArray& body) {
    // Replaces the former answer and failure first, so even an early return reports only this
    // attempt.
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
    CurlExchange::Options options;
    options.url = m_url.toEncoded();
    options.agent = m_session.agent().toUtf8();
    options.login = m_login.toUtf8();
    options.password = m_password.reveal();
    options.extraCaFile = m_session.caFile();
    options.post = m_method == Method::Post;
    options.body = body;
    for (const auto& [name, value] : m_headers) options.headers.push_back(name + ": " + value);
    // A POST is not redirected by the client: its 3xx reaches the caller as the answer.
    options.followRedirects = m_followRedirects && m_method == Method::Get;
    options.http10 = m_version == Version::Http10;
    options.timeouts = m_timeouts;
    options.maxAnswerBytes = m_maxAnswerBytes;
    t.bodySize = body.size();
    // The effective value, not m_followRedirects: otherwise onBody() would drop the body of a
    // POST's 302.
    t.followRedirects = options.followRedirects;
    t.timeouts = m_timeouts;
    CurlExchange::Callbacks callbacks;
    callbacks.header = [&t](const QByteArray& line) { t.onHeader(line); };
    callbacks.body = [&t](const char* data, size_t size) { return t.onBody(data, size); };
    callbacks.progress = [&t](curl_off_t down, curl_off_t, curl_off_t up) { t.onProgress(down, up); };
    t.exchange = std::make_unique<CurlExchange>(std::move(options), std::move(callbacks));
    t.multi = curl_multi_init();
    t.easy = t.exchange->easy();
    if (!t.multi || !t.easy) {
        t.fail(failure::OutOfMemory, QStringLiteral("The transfer could not be set up."));
        return false;
    }

    curl_multi_add_handle(t.multi, t.easy);
    // The loop below ends at the first body bytes or, for an empty body, at completion.
    t.lastActivity = Clock::now();
    while (!t.bodyStarted && !t.done) t.drive();
    if (t.done && t.result != CURLE_OK) {
        t.failWith(t.result);
        // A failure after body bytes came still lets send() succeed; read() hands out those bytes
        // first and then returns -1.
        t.headRefused = !t.bodyStarted;
    }
    return t.responseCode() > 0 && !t.headRefused;
}

qint32 Request::status() const {
    // libcurl may hold a 200 for a refused head, so that case answers 0 as well.
    return m_transfer && m_transfer->easy && !m_transfer->headRefused ? qint32(m_transfer->responseCode()) : 0;
}

QString Request::reasonPhrase() const {
    if (!m_transfer) return {};
    const QList<QByteArray> parts = m_transfer->statusLine.split(' ');
    // "HTTP/1.1 404 Not Found" splits in four and gives "Not Found"; "HTTP/2 200" has no phrase
    // and gives an empty text.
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
            // Cleared before resuming, because curl_easy_pause() may deliver the held block at
            // once and onBody() may pause again.
            t.paused = false;
            // The time the caller spent away from read() is not silence of the server.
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
