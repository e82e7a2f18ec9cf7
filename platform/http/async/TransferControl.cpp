#include "TransferControl.h"

#include "BodyBuffer.h"
#include "CurlDriver.h"
#include "platform/http/CurlFailure.h"
#include "platform/runtime/Error.h"

#include <QObject>
#include <QStringDecoder>
#include <QUrl>
#include <deque>
#include <optional>
#include <sys/socket.h>

namespace http {
namespace {

std::optional<StillExecutingAfterCancel::Mode> g_cancelFault;

// The shared numbering, but with the control's own number for a request out of time.
qint32 transferErrorFor(CURLcode code) {
    return code == CURLE_OPERATION_TIMEDOUT ? TransferControl::errTimedOut : failureForCurlCode(code);
}

}  // namespace

struct TransferControl::Impl {
    explicit Impl(TransferControl& owner)
        : owner(owner), driver([this](CURL* done, CURLcode result) { finished(done, result); }) {}
    ~Impl() { release(); }

    TransferControl& owner;
    QObject queue;  // the context of the state changes posted to the owner's loop
    async::CurlDriver driver;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray url, login, password, caFile, body;

    bool executing = false;
    bool stillAfterCancel = false;
    qint16 phase = icNone;  // the furthest of the states 1 to 6 reached
    std::deque<qint16> pending;
    quint64 generation = 0;

    QByteArray head;
    async::BodyBuffer answer;
    bool bodyLost = false;
    std::optional<QStringDecoder> decoder;
    QString decoded;

    void release() {
        if (easy) {
            driver.remove(easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (headerList) curl_slist_free_all(headerList);
        headerList = nullptr;
    }

    void post(qint16 state) {
        pending.push_back(state);
        QMetaObject::invokeMethod(&queue, [this, g = generation] { deliver(g); }, Qt::QueuedConnection);
    }
    void deliver(quint64 g) {
        if (g != generation || pending.empty()) return;
        qint16 state = pending.front();
        pending.pop_front();
        owner.StateChanged.fire(state);
    }
    // The states of the request's way out come in their order, none left out.
    void reach(qint16 state) {
        while (phase < state) post(++phase);
    }

    void fail(qint32 code, const QString& info) {
        executing = false;
        owner.m_responseCode = code;
        owner.m_responseInfo = info;
        post(icError);
    }

    void finished(CURL* done, CURLcode result) {
        if (done != easy) return;
        release();
        if (result == CURLE_OK && bodyLost) result = CURLE_WRITE_ERROR;
        if (result != CURLE_OK) {
            fail(transferErrorFor(result),
                 errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(result)));
            return;
        }
        executing = false;
        post(icResponseReceived);
        post(icResponseCompleted);
    }

    static curl_socket_t onOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
        static_cast<Impl*>(self)->reach(icConnecting);
        return ::socket(address->family, address->socktype, address->protocol);
    }
    static int onConnected(void* self, char*, char*, int, int) {
        static_cast<Impl*>(self)->reach(icRequesting);
        return CURL_PREREQFUNC_OK;
    }
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t upTotal, curl_off_t upNow) {
        auto& d = *static_cast<Impl*>(self);
        if (d.phase >= icRequesting && upTotal > 0 && upNow >= upTotal) d.reach(icRequestSent);
        return 0;
    }
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto& d = *static_cast<Impl*>(self);
        const QByteArray line(data, qsizetype(size * count));
        if (line.startsWith("HTTP/")) {
            // A new head (after an interim answer) replaces the one before.
            d.reach(icRequestSent);
            d.post(icReceivingResponse);
            d.head = line.trimmed() + "\r\n";
        } else if (line.trimmed().isEmpty()) {
            d.post(icResponseReceived);
        } else {
            d.head += line.trimmed() + "\r\n";
        }
        return size * count;
    }
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto& d = *static_cast<Impl*>(self);
        if (!d.answer.append(data, qsizetype(size * count))) {
            d.bodyLost = true;
            return 0;
        }
        if (d.pending.empty() || d.pending.back() != icReceivingResponse) d.post(icReceivingResponse);
        return size * count;
    }

    QString charsetOfAnswer() const {
        for (const QByteArray& line : head.split('\n')) {
            if (!line.trimmed().toLower().startsWith("content-type:")) continue;
            const qsizetype at = line.toLower().indexOf("charset=");
            if (at >= 0) return QString::fromLatin1(line.mid(at + 8).trimmed()).remove(QLatin1Char('"'));
        }
        return {};
    }
};

TransferControl::TransferControl() : m_impl(std::make_unique<Impl>(*this)) {}

TransferControl::~TransferControl() = default;

bool TransferControl::StillExecuting() const { return m_impl->executing || m_impl->stillAfterCancel; }

void TransferControl::Execute(const QString& operation, const QByteArray& inputData, const QString& requestHeaders) {
    Impl& d = *m_impl;
    if (StillExecuting()) rt::raise(errStillExecuting, QStringLiteral("Still executing last request"));
    d.release();
    ++d.generation;
    d.pending.clear();
    d.phase = icNone;
    d.head.clear();
    d.answer.clear();
    d.bodyLost = false;
    d.decoder.reset();
    d.decoded.clear();
    d.errorBuffer[0] = 0;
    m_responseCode = 0;
    m_responseInfo.clear();
    d.executing = true;

    const QUrl url(m_url);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        d.fail(errAddressRefused, QStringLiteral("The address is refused: only http and https addresses are opened"));
        return;
    }
    d.reach(icResolvingHost);
    d.url = url.toEncoded();
    d.login = m_userName.toUtf8();
    d.password = m_password.toUtf8();
    d.caFile = qgetenv("QUILLON_CA_FILE");
    d.body = inputData;

    CURL* e = d.easy = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, d.url.constData());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, d.errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // The status is read at fixed places of an HTTP/1.1 status line.
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // One connection per exchange: a cancel or a time-out never leaves one half used.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    if (operation.compare(QLatin1String("GET"), Qt::CaseInsensitive) == 0) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, d.body.constData());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(d.body.size()));
    }
    if (!d.login.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(e, CURLOPT_USERNAME, d.login.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, d.password.constData());
    }
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!d.caFile.isEmpty()) curl_easy_setopt(e, CURLOPT_CAINFO, d.caFile.constData());
    if (m_requestTimeout > 0) {
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, long(m_requestTimeout));
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(m_requestTimeout));
    }
    d.headerList = curl_slist_append(nullptr, "Expect:");
    for (const QString& line : requestHeaders.split(QLatin1Char('\n'))) {
        const QByteArray header = line.trimmed().toUtf8();
        if (!header.isEmpty()) d.headerList = curl_slist_append(d.headerList, header.constData());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, d.headerList);
    curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &Impl::onOpenSocket);
    curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, &d);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Impl::onConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &d);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &d);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &d);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &d);
    d.driver.add(e);
}

QString TransferControl::GetHeader() const { return QString::fromLatin1(m_impl->head); }

QVariant TransferControl::GetChunk(qint32 size, DataType type) {
    Impl& d = *m_impl;
    if (size <= 0) return type == DataType::icByteArray ? QVariant(QByteArray()) : QVariant(QString());
    if (type == DataType::icByteArray) return d.answer.read(size);
    if (!d.decoder) {
        const QString charset = d.charsetOfAnswer();
        d.decoder.emplace(charset.isEmpty() ? "UTF-8" : charset.toLatin1().constData());
        if (!d.decoder->isValid()) d.decoder.emplace(QStringDecoder::Utf8);
    }
    while (d.decoded.size() < size) {
        const QByteArray raw = d.answer.read(1024);
        if (raw.isEmpty()) break;
        d.decoded += (*d.decoder)(raw);
    }
    qsizetype take = qMin<qsizetype>(size, d.decoded.size());
    // A pair of surrogates stays together.
    if (take > 1 && take < d.decoded.size() && d.decoded.at(take - 1).isHighSurrogate()) --take;
    const QString piece = d.decoded.left(take);
    d.decoded.remove(0, take);
    return piece;
}

void TransferControl::Cancel() {
    Impl& d = *m_impl;
    ++d.generation;
    d.pending.clear();
    const bool wasRunning = d.executing;
    d.release();
    d.executing = false;
    d.answer.clear();
    d.decoded.clear();
    if (!wasRunning || !g_cancelFault) return;
    d.stillAfterCancel = true;
    if (*g_cancelFault == StillExecutingAfterCancel::Mode::UntilEventsRun)
        QMetaObject::invokeMethod(&d.queue, [&d] { d.stillAfterCancel = false; }, Qt::QueuedConnection);
}

StillExecutingAfterCancel::StillExecutingAfterCancel(Mode mode) { g_cancelFault = mode; }

StillExecutingAfterCancel::~StillExecutingAfterCancel() { g_cancelFault.reset(); }

}  // namespace http
