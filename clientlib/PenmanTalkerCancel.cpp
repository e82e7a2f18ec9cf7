// The deferred cancel through which every failure of a request is delivered, truncation
// at shutdown, the immediate return and the window's cancel command.
#include "ClientLibrary.h"
#include "ErrorTexts.h"
#include "PenmanTalkerInternal.h"

#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

// Ends a request early and reports how it ended. The usual cancel has two steps:
// StopCurrentRequest or PostCancel marks the request as canceled and enables a timer, and
// tmrCancelRequest_Timer later stops the transfer and raises the error, outside the call that
// found the failure. The steps share m_bRequestCanceled, m_bTruncateRequest and
// m_sReqErrorMessage, so a message has to be stored before the timer fires. TruncateRequest only
// raises its flag; the transfer's next state change or chunk check acts on it. cancelByCommand
// does without the timer and stops and reports in one call.
void quillonPenmanTalker::TruncateRequest() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.TruncateRequest"));
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entered sub"));
        m_bTruncateRequest = true;
    });
}

void quillonPenmanTalker::TurnOffTruncateFlag() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.TurnOffTruncateFlag"));
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entered sub"));
        m_bTruncateRequest = false;
    });
}

void quillonPenmanTalker::StopCurrentRequest() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.StopCurrentRequest"));
    proc.logged([&] {
        // Set before anything is stopped, so that a state change arriving meanwhile takes the
        // canceled branch of iXfer_StateChanged and its answer is not read.
        m_bRequestCanceled = true;
        GlobalTrace(proc.source(), QStringLiteral("Entered sub."));
        if (!stopIdleWatchAndLive()) return;
        // The file is given up here because tmrCancelRequest_Timer does no file work of its own.
        CloseOpenFile();
        PostCancel();
    });
}

void quillonPenmanTalker::SetReqErrorMessage(const QString& sMessage) { m_sReqErrorMessage = sMessage; }

// A caller with a text of its own passes it to SetReqErrorMessage first, since the timer hands out
// whatever is stored when it fires. A second call before that only enables the same timer again.
void quillonPenmanTalker::PostCancel() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.PostCancel"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        m_bRequestCanceled = true;
        tmrCancelRequest.SetEnabled(true);
    });
}

void quillonPenmanTalker::tmrCancelRequest_Timer() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.tmrCancelRequest_Timer"));
    proc.topLevel([&] {
        // Switched off first, so that one posted cancel is delivered once even if a listener to
        // the events below lets timers run.
        tmrCancelRequest.SetEnabled(false);
        proc.step();
        if (!stopIdleWatchAndLive()) return;
        GlobalTrace(proc.source(), QStringLiteral("After stopping timeout monitor"));
        proc.step();
        iXfer.Cancel();
        bool bReinitializing = false;
        // A transfer that still runs after Cancel is announced through ReinitializeHandler before
        // the error goes out, and RaiseTimeOut learns of it from its second argument.
        if (iXfer.StillExecuting()) {
            bReinitializing = true;
            GlobalTrace(proc.source(), QStringLiteral("Before calling Fire_ReinitializeHandler."));
            Fire_ReinitializeHandler();
            GlobalTrace(proc.source(), QStringLiteral("After calling Fire_ReinitializeHandler."));
        } else {
            GlobalTrace(proc.source(), QStringLiteral("After successfully canceling request"));
        }
        proc.step();
        // Truncation wins over a stored message: the fixed text goes out and m_sReqErrorMessage is
        // left unread.
        if (m_bTruncateRequest) {
            GlobalTrace(proc.source(), QStringLiteral("After canceling because request is truncated."));
            Fire_RequestError(kTruncatedText);
            return;
        }
        RaiseTimeOut(m_sReqErrorMessage, bReinitializing);
        GlobalTrace(proc.source(), QStringLiteral("After calling RaiseTimeOut."));
    });
}

// Completes a request without reading an answer: m_bXMLResponse decides whether listeners get
// RequestComplete with an empty text or the bare BinaryReceived.
void quillonPenmanTalker::tmrImmediateReturn_Timer() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.tmrImmediateReturn_Timer"));
    proc.topLevel([&] {
        tmrImmediateReturn.SetEnabled(false);
        if (m_bXMLResponse) {
            QString empty;
            RequestComplete.fire(empty);
        } else {
            BinaryReceived.fire();
        }
    });
}

void quillonPenmanTalker::Fire_RequestError(QString message) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.Fire_RequestError"));
    proc.logged([&] {
        if (modQuillonClientUtils::bfnRequestTimeOutMessage(message)) GlobalTrace(proc.source(), message);
        RequestError.fire(message);
    });
}

void quillonPenmanTalker::Fire_ReinitializeHandler() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.Fire_ReinitializeHandler"));
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Before calling RaiseEvent ReinitializeHandler."));
        ReinitializeHandler.fire();
        GlobalTrace(proc.source(), QStringLiteral("After calling RaiseEvent ReinitializeHandler."));
    });
}

// Unlike the timer, this leaves m_bRequestCanceled as it is, and a transfer still running is only
// traced: RaiseTimeOut gets false either way.
void quillonPenmanTalker::cancelByCommand() {
    const QString source = QStringLiteral("qnClientCommonCode.NewWindowProc");
    if (!stopIdleWatchAndLive()) return;
    GlobalTrace(source, QStringLiteral("After stopping timeout monitor"));
    iXfer.Cancel();
    GlobalTrace(source, iXfer.StillExecuting()
                            ? QStringLiteral("After canceling request, the iXfer request is is still executing.")
                            : QStringLiteral("After successfully canceling request"));
    // The request ends with a text that says what happened: an empty one would read as success.
    RaiseTimeOut(sfnCanceledByCommand(m_sErrorPrefix), false);
    GlobalTrace(source, QStringLiteral("After calling RaiseTimeOut."));
}

}  // namespace clientlib
