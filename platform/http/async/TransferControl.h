#pragma once
// The asynchronous transfer control of the request channel: one HTTP exchange at a time,
// run by libcurl on the owner's thread under its event loop, reporting each change of
// state through StateChanged from that loop (never from inside Execute or Cancel). After
// icResponseCompleted the answer's head is in GetHeader and its body is read in pieces
// with GetChunk. Certificates are always verified; QUILLON_CA_FILE names a file of
// authorities trusted beside the system's store (tests, private installations). An
// answer past the size bound or an exchange past its deadline fails.
#include "platform/com/Events.h"
#include "platform/http/Session.h"
#include "platform/http/MaskedSecret.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>

namespace http {

class TransferControl {
public:
    enum State : qint16 {
        icNone = 0,
        icResolvingHost = 1,
        icHostResolved = 2,
        icConnecting = 3,
        icConnected = 4,
        icRequesting = 5,
        icRequestSent = 6,
        icReceivingResponse = 7,
        icResponseReceived = 8,
        icDisconnecting = 9,
        icDisconnected = 10,
        icError = 11,
        icResponseCompleted = 12,
    };
    enum class DataType { icString = 0, icByteArray = 1 };

    // Transfer errors (ResponseCode in icError) and the errors Execute raises. Transport
    // failures use the internet client's numbering (12000 and up).
    static constexpr qint32 errTimedOut = 35761;
    static constexpr qint32 errStillExecuting = 35764;
    static constexpr qint32 errAddressRefused = 5;
    static constexpr qint32 errAnswerFileNotWritten = 57;
    static constexpr qint32 errAnswerFileNotOpened = 75;

    TransferControl();
    ~TransferControl();
    TransferControl(const TransferControl&) = delete;
    TransferControl& operator=(const TransferControl&) = delete;

    const QString& URL() const { return m_url; }
    void setURL(const QString& url) { m_url = url; }
    const QString& UserName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }
    void setPassword(const MaskedSecret& password) { m_password = password; }
    // Seconds without progress (or to connect) before the transfer fails; 0: no limit.
    // Progress is at least the speed limit of Session.h: a trickle slower than that fails
    // within this many seconds too.
    qint32 RequestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(qint32 seconds) { m_requestTimeout = seconds; }
    // Seconds the whole exchange may take, however steadily data moves; 0: no limit.
    qint32 ExchangeTimeout() const { return m_exchangeTimeout; }
    void setExchangeTimeout(qint32 seconds) { m_exchangeTimeout = seconds; }
    // Answer bodies longer than this many bytes fail; 0: no bound.
    qint64 MaxAnswerBytes() const { return m_maxAnswerBytes; }
    void setMaxAnswerBytes(qint64 bytes) { m_maxAnswerBytes = bytes; }
    // The file a status-200 answer of the next exchanges goes to as it arrives, rather than
    // being held for GetChunk; empty (the default): every answer is held. The body is
    // written beside the file and put in its place by KeepAnswerFile, so until then, and
    // when the exchange fails or is canceled, nothing new is at the path. A body that cannot
    // be written there fails the exchange with errAnswerFileNotOpened or
    // errAnswerFileNotWritten.
    void setAnswerFile(const QString& path) { m_answerFile = path; }

    qint32 ResponseCode() const { return m_responseCode; }
    const QString& ResponseInfo() const { return m_responseInfo; }
    bool StillExecuting() const;

    // Starts the exchange at URL. Raises errStillExecuting while one runs. A URL that is
    // not http or https is refused with icError (errAddressRefused), nothing is sent.
    void Execute(const QString& operation, const QByteArray& inputData, const QString& requestHeaders);
    // The answer's status line and headers, each ended by CR LF.
    QString GetHeader() const;
    // Up to size characters (icString, read as the answer's charset, UTF-8 by default) or
    // bytes (icByteArray, a QByteArray) of the body; an empty piece at its end.
    QVariant GetChunk(qint32 size, DataType type);
    // For an answer that went to the answer file: the length of its next piece of up to
    // size bytes, 0 at its end, for a reader that follows the answer piece by piece.
    qint64 GetFileChunk(qint32 size);
    // Puts an answer that went to the answer file in its place; false when it cannot (or
    // the answer did not go there).
    bool KeepAnswerFile();
    // Stops the exchange; its pending state changes are dropped, and an answer file not
    // kept with them.
    void Cancel();

    com::Event<qint16> StateChanged;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    QString m_url, m_userName, m_answerFile;
    MaskedSecret m_password;
    qint32 m_requestTimeout = 0;
    qint32 m_exchangeTimeout = Timeouts{}.exchangeMs / 1000;
    qint64 m_maxAnswerBytes = defaultMaxAnswerBytes;
    qint32 m_responseCode = 0;
    QString m_responseInfo;
    friend struct Impl;
};

}  // namespace http
