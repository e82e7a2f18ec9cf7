// The response handler of the request form: every state change of the transfer control,
// the reading of a complete answer and the failures found in it.
#include "ClientLibrary.h"
#include "ErrorTexts.h"
#include "PenmanTalkerInternal.h"
#include "requests/FileAnswer.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/clientutil/xmlParser.h"
#include "shared/trace/modAppTrace.h"

namespace clientlib {

using http::TransferControl;
using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

// Follows a transfer from its state changes to the one event that ends the request.
// iXfer_StateChanged filters out stopped requests and hands the rest to handleState, which traces
// progress and sends a finished answer to the text, file or error reader. The readers ask
// leaveIfStopped between steps and leave by throwing StopHandling when the request has been
// canceled or truncated. Most failures store a message and call PostCancel, so that the error is
// raised later by a timer. Event handlers may destroy the form, so a success event is the last
// thing its reader does.
constexpr auto tl2 = TRACE_LEVEL::tlNORMALLOG;
constexpr auto tl4 = TRACE_LEVEL::tlHEAVYDEBUG;

// Thrown to leave the answer handling without an event once the request stopped.
struct StopHandling {};

// The element's text as the user reads it: the parser hands it out with its entities.
QString unescaped(QString text) {
    // "&amp;" must come last. The text "&amp;lt;" stands for a literal "&lt;" and becomes just
    // that; with "&amp;" replaced first it would turn into "&lt;" and then wrongly into "<".
    return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

}  // namespace

// Each call handles one state. The order of the tests matters: shutdown ends the call at once, a
// canceled request only has its idle watch stopped, and truncation starts the cancel; only then is
// the state itself looked at.
void quillonPenmanTalker::iXfer_StateChanged(qint16 state) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.iXfer_StateChanged"));
    GlobalTrace(proc.source(), QStringLiteral("Entering event."), tl4);
    // A handler of the answer may discard this form: from then on only locals are touched.
    const std::shared_ptr<const bool> alive = m_alive;
    if (m_bShuttingDown) {
        GlobalTrace(proc.source(), QStringLiteral("Communication responses halted because of shutdown."), tl2);
        return;
    }
    try {
        proc.step();
        if (m_bRequestCanceled) {
            if (!stopIdleWatchAndLive()) return;
        } else if (m_bTruncateRequest) {
            StopCurrentRequest();
        } else {
            // Any state counts as a sign of life, so the watch measures silence and not the length
            // of the whole request.
            RestartIdleWatch();
            heardFromServer(state);
            // Detection only writes a trace: a nested state is still handled, and the inner call
            // clears the flag when it ends.
            if (m_bInStateChanged)
                GlobalTrace(proc.source(), QStringLiteral("Reentrancy detected!!!"), tl2);
            else
                m_bInStateChanged = true;
            proc.step();
            handleState(state);
        }
    } catch (const StopHandling&) {
    } catch (...) {
        // If the form is gone, the failure is dropped, since reporting it would touch members.
        // handleFailureInHandler clears m_bInStateChanged itself because the line after the try
        // block is skipped.
        if (*alive) handleFailureInHandler(proc);
        return;
    }
    // Also reached after StopHandling, so a stopped request does not leave the flag set for the
    // next one.
    if (*alive) m_bInStateChanged = false;
}

// The states in the table are progress reports and are only traced. An error and a completed
// answer have their own handlers, and a number matching none of these goes to
// handleUnexpectedState.
void quillonPenmanTalker::handleState(qint16 state) {
    const QString source = QStringLiteral("quillonPenmanTalker.iXfer_StateChanged");
    static const struct {
        qint16 state;
        const char* text;
        TRACE_LEVEL level;
    } progress[] = {{1, "Resolving Host", tl2},     {2, "Host Resolved", tl2},      {3, "Connecting", tl2},
                    {4, "Connected", tl2},          {5, "Sending Request", tl2},    {6, "Request sent", tl2},
                    {7, "Receiving Response", tl4}, {8, "Request received", tl4},   {9, "Disconnecting", tl2},
                    {10, "Disconnected", tl2}};
    if (state == TransferControl::icNone) return;
    for (const auto& p : progress) {
        if (p.state == state) {
            GlobalTrace(source, QString::fromLatin1(p.text), p.level);
            return;
        }
    }
    if (state == TransferControl::icError) return handleTransferError();
    if (state == TransferControl::icResponseCompleted) return handleCompletedAnswer();
    handleUnexpectedState(state);
}

void quillonPenmanTalker::handleCompletedAnswer() {
    const QString source = QStringLiteral("quillonPenmanTalker.iXfer_StateChanged");
    GlobalTrace(source, QStringLiteral("Response Complete.  Retrieving data."), tl2);
    // Takes the three digits after an eight-character version and a blank: "HTTP/1.1 200 OK" gives
    // "200". A header too short for that gives an empty string, which ends in handleErrorAnswer.
    const QString status = iXfer.GetHeader().mid(9, 3);
    // Only 200 counts as success; another code such as 204 is handled as an error answer.
    if (status == QLatin1String("200")) return m_bXMLResponse ? readTextAnswer() : readFileAnswer();
    // A rejected login is reported with a fixed text, and the answer's body is not read.
    if (status == QLatin1String("401")) {
        SetReqErrorMessage(kLoginText);
        PostCancel();
        return;
    }
    handleErrorAnswer();
}

// Throws StopHandling so that a reader can be left from inside its loop. Truncation is tested
// first and still has to start the cancel; for a canceled request it is already under way, so that
// case only traces. With a null text the canceled case is not tested at all.
void quillonPenmanTalker::leaveIfStopped(const char* canceledTrace) {
    if (m_bTruncateRequest) {
        StopCurrentRequest();
        throw StopHandling{};
    }
    if (canceledTrace && m_bRequestCanceled) {
        GlobalTrace(QStringLiteral("quillonPenmanTalker.iXfer_StateChanged"), QString::fromLatin1(canceledTrace), tl2);
        throw StopHandling{};
    }
}

void quillonPenmanTalker::readTextAnswer() {
    const QString source = QStringLiteral("quillonPenmanTalker.iXfer_StateChanged");
    GlobalTrace(source, QStringLiteral("Calling ResetTimer (B)"), tl4);
    RestartIdleWatch();
    QString answer;
    // An empty chunk marks the end. The stop check comes before the append, so a chunk that
    // arrives after a cancel is thrown away.
    for (QString chunk = iXfer.GetChunk(kChunkSize, TransferControl::DataType::icString).toString(); !chunk.isEmpty();
         chunk = iXfer.GetChunk(kChunkSize, TransferControl::DataType::icString).toString()) {
        leaveIfStopped("Exiting from XML retrieval before getting chunk: request canceled because of timeout.");
        GlobalTrace(source, QStringLiteral("Calling ResetTimer (C)"), tl4);
        // Restarted for each chunk, so a long answer does not time out as long as pieces keep
        // coming.
        RestartIdleWatch();
        answer += chunk;
    }
    if (m_library.traceResponses) {
        // Answers carry patient details, so they are traced whole only at heavy debug.
        try {
            GlobalTrace(source, QStringLiteral("Response complete: ") + kCRLF + answer, tl4, true, false,
                        LOG_ENTRY_TYPE::letDefault, true);
        } catch (...) {
            // A failure while tracing is logged and goes no further; the answer is still checked
            // and delivered.
            modAppTrace::GlobalErrorsLog(
                source, QStringLiteral("Error parsing xml: ") + rt::currentAsError().description() + kCRLF + answer, 2,
                true, true);
        }
    }
    // A success status proves nothing by itself: an error document or nothing at all under
    // it is the request's failure, whatever the request.
    if (const std::optional<QString> refusal = failureInAnswer(answer)) return refuseWith(*refusal);
    // The watch is stopped before the event, so that it cannot report a timeout for a request that
    // has just completed.
    if (!stopIdleWatchAndLive()) throw StopHandling{};
    // The last check before success: a cancel posted by now raises its own error, and firing here
    // too would give the caller two endings.
    leaveIfStopped("Exiting from XML retrieval before raising RequestComplete: request canceled because of timeout.");
    Fire_RequestComplete(answer);
}

// Uses GetFileChunk only for the size of each piece; the content is not handled here. Completion,
// checks and event follow the same order as in readTextAnswer.
void quillonPenmanTalker::readFileAnswer() {
    const QString source = QStringLiteral("quillonPenmanTalker.iXfer_StateChanged");
    // An old file is removed first, so that after a failed download it cannot be taken for the new
    // answer.
    if (QFile::exists(m_sDownloadFilePath)) {
        GlobalTrace(source, QStringLiteral("Deleting already existing: ") + m_sDownloadFilePath, tl2);
        QFile::remove(m_sDownloadFilePath);
    }
    GlobalTrace(source, QStringLiteral("Opening ") + m_sDownloadFilePath, tl2);
    // The raised number matters: handleFailureInHandler recognises FileAlreadyOpen and adds the
    // file name to the message.
    if (m_bFileOpen) rt::raise(rt::err::FileAlreadyOpen);
    m_bFileOpen = true;
    GlobalTrace(source, QStringLiteral("Calling ResetTimer (D)"), tl4);
    RestartIdleWatch();
    // The transfer wrote the answer beside the file as it came; it is followed piece by
    // piece here as it would be read, and put in place whole at the end.
    for (qint64 piece = iXfer.GetFileChunk(kChunkSize); piece > 0; piece = iXfer.GetFileChunk(kChunkSize)) {
        // Passing null limits this check to truncation; the canceled case is tested below, after
        // the watch has been restarted.
        leaveIfStopped(nullptr);
        GlobalTrace(source, QStringLiteral("Calling ResetTimer (E)"), tl4);
        RestartIdleWatch();
        leaveIfStopped("Exiting from download before writing chunk: request canceled because of timeout.");
    }
    leaveIfStopped("Exiting from download before closing file: request canceled because of timeout.");
    GlobalTrace(source, QStringLiteral("Closing file"), tl2);
    // Only now does the answer reach its final path. If that fails, the raised error goes through
    // handleFailureInHandler and BinaryReceived is not fired.
    if (!iXfer.KeepAnswerFile()) rt::raise(rt::err::DeviceIOError);
    CloseOpenFile();
    // Examines the file at its final path, so it has to come after KeepAnswerFile.
    if (const std::optional<QString> refusal = failureInFileAnswer(m_sDownloadFilePath)) return refuseWith(*refusal);
    GlobalTrace(source, QStringLiteral("icResponseComplete. Raising BinaryReceived event."), tl2);
    if (!stopIdleWatchAndLive()) throw StopHandling{};
    leaveIfStopped("Exiting from download before raising binary received: request canceled because of timeout.");
    Fire_BinaryReceived();
}

// Chooses the text for an answer that is neither 200 nor 401. The server's own ErrorMessage
// element comes first, then two known phrases in the body, and last a general communications error
// with the status line.
void quillonPenmanTalker::handleErrorAnswer() {
    const QString source = QStringLiteral("quillonPenmanTalker.iXfer_StateChanged");
    // Only one chunk is read, so an ErrorMessage element beyond kChunkSize is not found.
    const QString body = iXfer.GetChunk(kChunkSize, TransferControl::DataType::icString).toString();
    const QString message = unescaped(xmlParser().Parse(body, QStringLiteral("ErrorMessage"), 1, QString()));
    if (!message.isEmpty()) return refuseWith(message);
    QString text;
    // Both tests must match: the phrase in the body counts as a login failure only for a request
    // whose prefix speaks of connecting to the servlet.
    if (m_sErrorPrefix.contains(QLatin1String("Error connecting to servlet"), Qt::CaseInsensitive) &&
        body.contains(QLatin1String("Authorization Required"), Qt::CaseInsensitive)) {
        text = kLoginText;
    } else if (body.contains(QLatin1String("403 Forbidden"), Qt::CaseInsensitive) &&
               body.contains(QLatin1String("You don't have permission to access"), Qt::CaseInsensitive)) {
        GlobalTrace(source, QStringLiteral("Account locked out: ") + kCRLF + m_sErrorPrefix, tl2);
        text = kLockedOutText;
    } else {
        // Still a failure on the way, tried again as one; its status line is the server's word.
        text = modQuillonClientUtils::sfnWithServerAnswer(sfnCommunicationsError(m_sErrorPrefix), iXfer.GetHeader());
    }
    GlobalTrace(source, QStringLiteral("Unexpected server error: ") + kCRLF + body, tl2);
    SetReqErrorMessage(text);
    PostCancel();
}

// Reports a failure stated by the server, whether found in a text, a file or an error answer. A
// message with "Connection Refused", matched with exact case, is reported as a communications
// error instead of with the server's words.
void quillonPenmanTalker::refuseWith(const QString& serverMessage) {
    const QString source = QStringLiteral("quillonPenmanTalker.iXfer_StateChanged");
    GlobalTrace(source, QStringLiteral("Refused by the server: ") + serverMessage, tl2);
    SetReqErrorMessage(serverMessage.contains(QLatin1String("Connection Refused")) ? sfnCommunicationsError(m_sErrorPrefix)
                                                                                   : refusalText(serverMessage));
    PostCancel();
}

// Common ending for timeouts found in a transfer error, an unexpected state or an exception. The
// canceled flag comes first so that later states are ignored, and the message is stored before
// PostCancel because the timer reads it.
void quillonPenmanTalker::cancelAsCommunicationsFailure() {
    m_bRequestCanceled = true;
    if (!stopIdleWatchAndLive()) return;
    CloseOpenFile();
    SetReqErrorMessage(sfnCommunicationsError(m_sErrorPrefix));
    PostCancel();
}

// Timeout codes take the deferred cancel. Other codes raise RequestError directly from here,
// without the timer and without m_sReqErrorMessage.
void quillonPenmanTalker::handleTransferError() {
    const QString source = QStringLiteral("quillonPenmanTalker.iXfer_StateChanged");
    const qint32 code = iXfer.ResponseCode();
    const QString info = iXfer.ResponseInfo();
    const QString detail = QStringLiteral("  icError: ") + m_sErrorPrefix + QStringLiteral(". Error ") + decimal(code) +
                           QStringLiteral(". ") + info;
    modAppTrace::GlobalErrorsLog(source, QStringLiteral("Communications Error (internal msg).") + detail, 4, true, true);
    GlobalTrace(source, QStringLiteral("icError") + detail, tl4);
    if (modQuillonClientUtils::bfnRequestTimeOutMessageCode(code)) {
        GlobalTrace(source, QStringLiteral("If bfnRequestTimeOutMessageCode(iXfer.ResponseCode) Then"), tl2);
        cancelAsCommunicationsFailure();
        return;
    }
    // The request ends here, so its monitor must not raise a second failure later.
    if (!stopIdleWatchAndLive()) return;
    const qint32 after = modAppTrace::lfnBackwardsInstr(info, QStringLiteral(":"));
    // Without a tail the whole info text is used: code 7 with info "abc" then gives the prefix
    // followed by ". Error number 7: abc".
    const QString tail = after > 0 ? info.right(after) : QString();
    Fire_RequestError(m_sErrorPrefix + QStringLiteral(". Error number ") + decimal(code) + QStringLiteral(": ") +
                      (tail.isEmpty() ? info : tail));
}

// The state alone does not end the request. Unless the response code is one of the timeout codes
// it is only traced, and the idle watch restarted for this state keeps running.
void quillonPenmanTalker::handleUnexpectedState(qint16 state) {
    const QString source = QStringLiteral("quillonPenmanTalker.iXfer_StateChanged");
    const qint32 code = iXfer.ResponseCode();
    if (!modQuillonClientUtils::bfnRequestTimeOutMessageCode(code)) {
        GlobalTrace(source, QStringLiteral("Response Code: ") + decimal(code) + QStringLiteral(". ") + iXfer.ResponseInfo(),
                    tl2);
        return;
    }
    modAppTrace::GlobalErrorsLog(source,
                                 QStringLiteral("Unexpected event: ") + decimal(state) +
                                     QStringLiteral(". Canceling request. Communications Error (internal msg).  icError: ") +
                                     m_sErrorPrefix + QStringLiteral(". Error ") + decimal(code) + QStringLiteral(". ") +
                                     iXfer.ResponseInfo(),
                                 4, true, true);
    cancelAsCommunicationsFailure();
}

// Must be called from within a catch block, because rt::currentAsError takes no argument and works
// on the exception being handled.
void quillonPenmanTalker::handleFailureInHandler(const Procedure& proc) {
    const rt::Error error = rt::currentAsError();
    m_bInStateChanged = false;
    // The cancel already under way will report the end of the request, so a failure that follows
    // from it is only traced.
    if (m_bRequestCanceled) {
        GlobalTrace(proc.source(), QStringLiteral("request canceled because of timeout."), tl2);
        return;
    }
    GlobalTrace(proc.source(),
                QStringLiteral("Error reported: ") + decimal(error.number()) + kCRLF + error.description() + kCRLF +
                    QStringLiteral("iXfer.StillExecuting = ") +
                    (iXfer.StillExecuting() ? QStringLiteral("True") : QStringLiteral("False")),
                tl2);
    // Timeout numbers get the general communications text; other errors are reported below with
    // number, description and place.
    if (modQuillonClientUtils::bfnRequestTimeOutMessageCode(error.number())) {
        cancelAsCommunicationsFailure();
        return;
    }
    QString description = error.description();
    if (error.number() == rt::err::FileAlreadyOpen) description += QStringLiteral(" Filename: ") + m_sDownloadFilePath;
    // Same order as in cancelAsCommunicationsFailure: flag, watch, file, message, then the timer
    // that delivers it.
    m_bRequestCanceled = true;
    if (!stopIdleWatchAndLive()) return;
    CloseOpenFile();
    SetReqErrorMessage(QStringLiteral("Error ") + decimal(error.number()) + QStringLiteral(": ") + description + kCRLF +
                       locationText(proc));
    PostCancel();
}

}  // namespace clientlib
