/*
 * Runs one HTTP exchange at a time. Execute clears what the last exchange left, checks the address
 * and hands a CurlExchange to the driver, whose callbacks gather the head and body and queue state
 * numbers. The event loop then fires these one by one, and finished closes the exchange with the
 * completed state or icError. A body is held for GetChunk or staged in an answer file, which
 * GetFileChunk measures and KeepAnswerFile commits.
 */
#include "TransferControl.h"

#include "BodyBuffer.h"
#include "CurlDriver.h"
#include "platform/http/CurlExchange.h"
#include "platform/http/CurlFailure.h"
#include "platform/runtime/Error.h"
#include "platform/win/PrivateFiles.h"

#include <QObject>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <deque>
#include <limits>
#include <optional>

namespace http {
namespace {

// Multiplied in 64 bits, then bounded: 3000000 seconds would be 3000000000 ms and becomes
// 2147483647; a negative time becomes 0.
qint32 millisecondsOf(qint32 seconds) {
    return qint32(std::clamp<qint64>(qint64(seconds) * 1000, 0, std::numeric_limits<qint32>::max()));
}

// The shared numbering, but with the control's own number for a request out of time.
qint32 transferErrorFor(CURLcode code) {
    return code == CURLE_OPERATION_TIMEDOUT ? TransferControl::errTimedOut : failureForCurlCode(code);
}

}  // namespace

struct TransferControl::Impl {
    explicit Impl(TransferControl& owner)
        : owner(owner), driver([this](CURL* done, CURLcode result) { finished(done, result); }) {}
    // Without this the exchange, declared after the driver, would be destroyed while its handle is
    // still in the driver's multi handle.
    ~Impl() { release(); }

    TransferControl& owner;
    QObject queue;  // the context of the state changes posted to the owner's loop
    async::CurlDriver driver;
    std::unique_ptr<CurlExchange> exchange;

    bool executing = false;
    qint16 phase = icNone;  // the furthest of the states 1 to 6 reached
    std::deque<qint16> pending;
    // Raised by Execute and Cancel. A queued delivery carries the number it was posted under and
    // does nothing once that is out of date.
    quint64 generation = 0;

    QByteArray head;
    async::BodyBuffer answer;
    bool bodyLost = false;
    std::optional<QStringDecoder> decoder;
    QString decoded;
    // A status-200 answer's body on its way to the answer file, its length and how much of
    // it a reader has followed; the failure to write it, if any.
    std::unique_ptr<win::StagedFile> answerFile;
    qint64 fileLength = 0, fileFollowed = 0;
    qint32 fileFailure = 0;
    QString fileFailureInfo;

    void resetAnswerFile() {
        answerFile.reset();
        fileLength = fileFollowed = 0;
        fileFailure = 0;
        fileFailureInfo.clear();
    }
    void failAnswerFile(qint32 code) {
        // The first failure keeps its code and text.
        if (fileFailure) return;
        fileFailure = code;
        fileFailureInfo = QStringLiteral("The answer could not be written to ") + owner.m_answerFile +
                          QStringLiteral(": ") + answerFile->errorString();
    }
    // Called at the end of a 200 head only while there is no answer file, so trailers do not
    // replace one already being filled.
    void openAnswerFile() {
        answerFile = std::make_unique<win::StagedFile>(owner.m_answerFile);
        if (!answerFile->isOpen()) failAnswerFile(TransferControl::errAnswerFileNotOpened);
    }

    // The handle leaves the driver before the exchange that owns it goes. Calling this twice is
    // harmless.
    void release() {
        if (exchange && exchange->easy()) driver.remove(exchange->easy());
        exchange.reset();
    }

    // Queues one delivery for each state, so listeners run from the event loop and not inside a
    // curl callback.
    void post(qint16 state) {
        pending.push_back(state);
        QMetaObject::invokeMethod(&queue, [this, g = generation] { deliver(g); }, Qt::QueuedConnection);
    }
    void deliver(quint64 g) {
        if (g != generation || pending.empty()) return;
        qint16 state = pending.front();
        // Taken off before firing, since a listener may call Cancel or Execute, and both clear the
        // queue.
        pending.pop_front();
        owner.StateChanged.fire(state);
    }
    // The states of the request's way out come in their order, none left out.
    void reach(qint16 state) {
        while (phase < state) post(++phase);
    }

    // Expects the exchange to be released already or never started. The code and text are set at
    // once, while icError waits for the loop.
    void fail(qint32 code, const QString& info) {
        executing = false;
        answerFile.reset();
        owner.m_responseCode = code;
        owner.m_responseInfo = info;
        post(icError);
    }

    void finished(CURL* done, CURLcode reported) {
        if (!exchange || done != exchange->easy()) return;
        // The outcome and its text must be taken before release destroys the exchange.
        CURLcode result = exchange->outcome(reported);
        // A refused piece of the body fails the exchange even when the outcome is CURLE_OK.
        if (result == CURLE_OK && bodyLost) result = CURLE_WRITE_ERROR;
        const QString text = exchange->describe(result);
        release();
        // Comes before curl's result, which would report only a general write error.
        if (fileFailure) {
            fail(fileFailure, fileFailureInfo);
            return;
        }
        if (result != CURLE_OK) {
            fail(transferErrorFor(result), text);
            return;
        }
        // Cleared before the final states are queued, so their listener can already call
        // KeepAnswerFile or start the next exchange.
        executing = false;
        post(icResponseReceived);
        post(icResponseCompleted);
    }

    void onProgress(curl_off_t upTotal, curl_off_t upNow) {
        // A request without a body has a total of 0 and never passes here; the answer's status
        // line then brings icRequestSent.
        if (phase >= icRequesting && upTotal > 0 && upNow >= upTotal) reach(icRequestSent);
    }
    void onHeader(const QByteArray& line) {
        if (line.startsWith("HTTP/")) {
            // A new head (after an interim answer) replaces the one before.
            reach(icRequestSent);
            post(icReceivingResponse);
            // In "HTTP/1.1 200 OK" the status takes places 9 to 11, where the check at the head's
            // end looks for it.
            head = line.trimmed() + "\r\n";
            resetAnswerFile();
        } else if (line.trimmed().isEmpty()) {
            // The head's end, once for each head (trailers end the same way).
            if (!answerFile && !owner.m_answerFile.isEmpty() && head.mid(9, 3) == "200") openAnswerFile();
            post(icResponseReceived);
        } else {
            head += line.trimmed() + "\r\n";
        }
    }
    size_t onBody(const char* data, size_t size) {
        if (answerFile ? !takeIntoFile(data, qsizetype(size)) : !answer.append(data, qsizetype(size))) {
            // Taking 0 bytes refuses the piece, and the flag makes sure that finished sees the
            // loss.
            bodyLost = true;
            return 0;
        }
        // Pieces that arrive faster than the loop delivers share the one icReceivingResponse
        // waiting at the back of the queue.
        if (pending.empty() || pending.back() != icReceivingResponse) post(icReceivingResponse);
        return size;
    }

    bool takeIntoFile(const char* data, qsizetype size) {
        if (fileFailure) return false;
        if (!answerFile->append(data, size)) {
            failAnswerFile(TransferControl::errAnswerFileNotWritten);
            return false;
        }
        fileLength += size;
        return true;
    }

    CurlExchange::Callbacks callbacks() {
        CurlExchange::Callbacks c;
        // The steps between are filled in: from state 1, icConnecting posts 2 and 3, and
        // icRequesting then posts 4 and 5.
        c.connecting = [this] { reach(icConnecting); };
        c.connected = [this] { reach(icRequesting); };
        c.header = [this](const QByteArray& line) { onHeader(line); };
        c.body = [this](const char* data, size_t size) { return onBody(data, size); };
        c.progress = [this](curl_off_t, curl_off_t upTotal, curl_off_t upNow) { onProgress(upTotal, upNow); };
        return c;
    }

    // Content-Type: text/xml; charset="ISO-8859-1" gives ISO-8859-1, without its quotes; a head
    // that names no charset gives an empty string.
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

bool TransferControl::StillExecuting() const { return m_impl->executing; }

void TransferControl::Execute(const QString& operation, const QByteArray& inputData, const QString& requestHeaders) {
    Impl& d = *m_impl;
    // Checked before anything is reset, so the running exchange is left as it is.
    if (StillExecuting()) rt::raise(errStillExecuting, QStringLiteral("Still executing last request"));
    d.release();
    // Deliveries still queued for the last exchange would otherwise report this one's states.
    ++d.generation;
    d.pending.clear();
    d.phase = icNone;
    d.head.clear();
    d.answer.clear();
    d.bodyLost = false;
    d.decoder.reset();
    d.decoded.clear();
    d.resetAnswerFile();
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

    CurlExchange::Options options;
    options.url = url.toEncoded();
    options.login = m_userName.toUtf8();
    options.password = m_password.reveal();
    options.extraCaFile = extraCaFileSetting();
    // Every operation other than GET, in upper or lower case, is sent as a POST.
    options.post = operation.compare(QLatin1String("GET"), Qt::CaseInsensitive) != 0;
    options.body = inputData;
    for (const QString& line : requestHeaders.split(QLatin1Char('\n'))) {
        const QByteArray header = line.trimmed().toUtf8();
        if (!header.isEmpty()) options.headers.push_back(header);
    }
    // The status is read at fixed places of an HTTP/1.1 status line.
    options.http10 = false;
    // One connection per exchange: a cancel or a time-out never leaves one half used.
    options.freshConnection = true;
    // RequestTimeout bounds connecting and any stretch without progress; a server that
    // trickles a byte now and then makes none, so the speed that counts is the client's own.
    options.timeouts.connectMs = millisecondsOf(m_requestTimeout);
    options.timeouts.sendMs = options.timeouts.receiveMs = 0;
    options.timeouts.lowSpeedBytesPerSecond = Timeouts{}.lowSpeedBytesPerSecond;
    options.timeouts.lowSpeedSeconds = m_requestTimeout;
    options.timeouts.exchangeMs = millisecondsOf(m_exchangeTimeout);
    options.maxAnswerBytes = m_maxAnswerBytes;
    d.exchange = std::make_unique<CurlExchange>(std::move(options), d.callbacks());
    // No handle means that the setup failed. The exchange was never given to the driver, so it is
    // dropped without a removal.
    if (!d.exchange->easy()) {
        d.exchange.reset();
        d.fail(failureForCurlCode(CURLE_OUT_OF_MEMORY), QStringLiteral("The transfer could not be set up"));
        return;
    }
    d.driver.add(d.exchange->easy());
}

// Latin-1 turns each byte into one character, so places in the text match places in the head.
QString TransferControl::GetHeader() const { return QString::fromLatin1(m_impl->head); }

QVariant TransferControl::GetChunk(qint32 size, DataType type) {
    Impl& d = *m_impl;
    if (size <= 0) return type == DataType::icByteArray ? QVariant(QByteArray()) : QVariant(QString());
    if (type == DataType::icByteArray) return d.answer.read(size);
    // Chosen at the first text read and kept until the next Execute: a character split between two
    // 1024-byte reads is completed by the state the decoder carries over.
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
    // With size 1024 and the first half of a pair at place 1023, the piece has 1023 characters and
    // the pair opens the next one. A size of 1 is not cut back, because an empty piece means the
    // end.
    qsizetype take = qMin<qsizetype>(size, d.decoded.size());
    // A pair of surrogates stays together.
    if (take > 1 && take < d.decoded.size() && d.decoded.at(take - 1).isHighSurrogate()) --take;
    const QString piece = d.decoded.left(take);
    d.decoded.remove(0, take);
    return piece;
}

qint64 TransferControl::GetFileChunk(qint32 size) {
    Impl& d = *m_impl;
    if (!d.answerFile || size <= 0) return 0;
    // For 2500 bytes and a size of 1024 the calls give 1024, 1024, 452 and then 0.
    const qint64 piece = std::min<qint64>(size, d.fileLength - d.fileFollowed);
    d.fileFollowed += piece;
    return piece;
}

bool TransferControl::KeepAnswerFile() {
    Impl& d = *m_impl;
    // After a failure or a cancel there is no file left to commit, and after one commit,
    // successful or not, a second call returns false.
    if (!d.answerFile || d.executing) return false;
    const bool kept = d.answerFile->commit();
    d.answerFile.reset();
    return kept;
}

void TransferControl::Cancel() {
    Impl& d = *m_impl;
    // Deliveries already queued in the event loop cannot be taken back, so they are made out of
    // date instead.
    ++d.generation;
    d.pending.clear();
    d.release();
    d.executing = false;
    d.answer.clear();
    d.decoded.clear();
    d.answerFile.reset();
}

}  // namespace http
