// The request form's supervision of the running request: the time-out monitor of the
// request server, the control's own limit, and the busy check before each posting.
#include "ClientLibrary.h"
#include "ErrorTexts.h"
#include "PenmanTalkerInternal.h"

#include "platform/runtime/Convert.h"
#include "shared/trace/modAppTrace.h"
#include "components/idlewatch/clsIdleWatch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <utility>

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

constexpr qint32 kMonitorUnreachable = 462;

QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// The control's own limit in seconds: half a minute less than the monitor's minutes.
qint32 requestTimeoutFor(double minutes) {
    if (minutes > 0.5) return qint32(rt::CLng(minutes * 60 - 30));
    if (minutes > 0) return 30;
    return 0;
}

// A monitor whose program has gone is only logged; any other failure is reported.
void reportMonitorFailure(const Procedure& proc) {
    const rt::Error error = rt::currentAsError();
    QString text = proc.topLevelText(error);
    if (error.number() == kMonitorUnreachable)
        modAppTrace::GlobalErrorsLog(proc.source(), text, 2, true, true);
    else
        modAppTrace::ErrMsgBox(text);
}

void logNoMonitor(const QString& source) {
    modAppTrace::GlobalErrorsLog(source, QStringLiteral("IdleWatch is Nothing."), 2, true, true);
}

}  // namespace

void quillonPenmanTalker::InitializeTimeOutMechanism(qint32 lTimeOutInterval, idlewatch::clsIdleWatch* tmrIdleWatch,
                                                     double dIntervalInMinutes) {
    trace::ContextScope scope(ctx());
    m_bShuttingDown = false;
    m_idleWatchSubscription.reset();
    m_tmrIdleWatch = tmrIdleWatch;
    if (m_tmrIdleWatch)
        m_idleWatchSubscription = m_tmrIdleWatch->TimeOut.subscribe([this](QVariant& id) { m_tmrIdleWatch_TimeOut(id); });
    m_lTimeOutInterval = lTimeOutInterval;
    iXfer.setRequestTimeout(requestTimeoutFor(dIntervalInMinutes));
    GlobalTrace(QStringLiteral("quillonPenmanTalker.InitializeTimeOutMechanism"), QStringLiteral("Exiting sub."));
}

void quillonPenmanTalker::StartIdleWatch() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.StartIdleWatch"));
    try {
        proc.step();
        if (!m_tmrIdleWatch)
            logNoMonitor(proc.source());
        else
            m_tmrIdleWatch->StartTimer(QVariant(m_lTimeOutInterval));
        m_bRequestCanceled = false;
        watchForSilence(true);
    } catch (...) {
        // The request goes out under the control's own limit; it is a new request all the same.
        m_bRequestCanceled = false;
        reportMonitorFailure(proc);
    }
}

void quillonPenmanTalker::RestartIdleWatch() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.RestartIdleWatch"));
    proc.logged([&] {
        if (!m_tmrIdleWatch)
            logNoMonitor(proc.source());
        else
            m_tmrIdleWatch->StartTimer();
    });
}

void quillonPenmanTalker::StopIdleWatch() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.StopIdleWatch"));
    try {
        GlobalTrace(proc.source(), QStringLiteral("Just entered IdleWatch."), TRACE_LEVEL::tlHEAVYDEBUG);
        // A request that ends without an answer leaves the server silent until it answers.
        watchForSilence(false);
        proc.step();
        if (m_tmrIdleWatch) m_tmrIdleWatch->StopTimer();
    } catch (...) {
        reportMonitorFailure(proc);
    }
}

bool quillonPenmanTalker::stopIdleWatchAndLive() {
    const std::shared_ptr<const bool> alive = m_alive;
    StopIdleWatch();
    return *alive;
}

void quillonPenmanTalker::watchForSilence(bool on) {
    tmrServerSilence.SetEnabled(false);
    tmrServerSilence.SetEnabled(on);
}

void quillonPenmanTalker::heardFromServer(qint16 state) {
    watchForSilence(true);
    using X = http::TransferControl;
    if (state != X::icReceivingResponse && state != X::icResponseReceived && state != X::icResponseCompleted) return;
    // Every whole answer says so too: a form made anew in a silent server's place knows
    // nothing of the silence its predecessor told.
    if (!std::exchange(m_bServerSilent, false) && state != X::icResponseCompleted) return;
    bool silent = false;
    ServerSilence.fire(silent);
}

void quillonPenmanTalker::tmrServerSilence_Timer() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.tmrServerSilence_Timer"));
    proc.logged([&] {
        tmrServerSilence.SetEnabled(false);
        if (m_bServerSilent) return;
        m_bServerSilent = true;
        GlobalTrace(proc.source(), QStringLiteral("No answer from the server for %1 ms.").arg(kServerSilenceMs));
        bool silent = true;
        ServerSilence.fire(silent);
    });
}

void quillonPenmanTalker::m_tmrIdleWatch_TimeOut(QVariant&) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.m_tmrIdleWatch_TimeOut"));
    proc.topLevel([&] {
        proc.ignoring([&] {
            m_bRequestCanceled = true;
            GlobalTrace(proc.source(), QStringLiteral("IdleWatch event received in QuillonPenmanTalker."));
            CloseOpenFile();
        });
        GlobalTrace(proc.source(), QStringLiteral("(35761) ") + m_sErrorPrefix + QStringLiteral(". Quillon detected a time out."));
        SetReqErrorMessage(sfnCommunicationsError(m_sErrorPrefix));
        PostCancel();
    });
}

void quillonPenmanTalker::RaiseTimeOut(const QString& sMessage, bool bReinitializing) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.RaiseTimeOut"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub (m_bRequestCanceled) = ") + boolText(m_bRequestCanceled) +
                                       QStringLiteral(" (bReinitializing) = ") + boolText(bReinitializing) +
                                       QStringLiteral(" sMessage = ") + sMessage);
        Fire_RequestError(sMessage);
    });
}

bool quillonPenmanTalker::bfnControlIsFree() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.bfnControlIsFree"));
    bool free = true;
    proc.topLevel([&] {
        if (!iXfer.StillExecuting()) return;
        GlobalTrace(proc.source(), QStringLiteral("Control still executing.  Attempting Cancel"));
        iXfer.Cancel();
        if (!iXfer.StillExecuting()) return;
        GlobalTrace(proc.source(), QStringLiteral("Still Executing after Cancel.  Try DoEvents."));
        QCoreApplication::processEvents();
        if (!iXfer.StillExecuting()) return;
        GlobalTrace(proc.source(), QStringLiteral("Still Executing after DoEvents.  Raising timeout."));
        RaiseTimeOut(QStringLiteral("(35764) ") + m_sErrorPrefix + QStringLiteral("   Request still executing."), false);
        free = false;
    });
    return free;
}

void quillonPenmanTalker::CloseOpenFile() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.CloseOpenFile"));
    proc.topLevel([&] {
        if (!m_bFileOpen) {
            GlobalTrace(proc.source(), m_sDownloadFilePath + QStringLiteral(" not open, so we're not closing it."));
            return;
        }
        m_bFileOpen = false;
        GlobalTrace(proc.source(), QStringLiteral("Closing ") + m_sDownloadFilePath + QStringLiteral(".  FileLength: ") +
                                       decimal(QFileInfo(m_sDownloadFilePath).size()));
    });
}

void quillonPenmanTalker::TerminateRequest() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.TerminateRequest"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        if (!stopIdleWatchAndLive()) return;
        iXfer.Cancel();
    });
}

void quillonPenmanTalker::AdjustTimersForShutDown() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.AdjustTimersForShutDown"));
    proc.logged([&] {
        if (m_tmrIdleWatch) {
            m_tmrIdleWatch->StopTimer();
            m_tmrIdleWatch->SetTimerInterval(15000);
            m_tmrIdleWatch->StartTimer(QVariant(15000));
        }
        iXfer.setRequestTimeout(10);
    });
}

}  // namespace clientlib
