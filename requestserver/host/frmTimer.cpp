/*
 * Serves the request queue from a timer, one step per tick. Each tick turns the timer off, retires
 * the current request if it is finished, picks the next one and runs it. The tick itself turns the
 * timer on again only when the server is blocked, and its caller does so after a failure. The
 * queue pointer doubles as the sign that the window is still in use: unloading or releasing clears
 * it, and the code checks it after calls that may have led there.
 */
#include "frmTimer.h"

#include "requestserver/process/modDBRUtils.h"
#include "requestserver/dispatch/ServerLink.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QRect>
#include <utility>

namespace ReqServer {

using trace::Procedure;

frmTimer::frmTimer(trace::Context& context) : tmrRequest([this] { tmrRequest_Timer(); }), m_context(context) {
    // The interval is set but the timer starts off, so nothing ticks until it is enabled.
    tmrRequest.SetInterval(1000);
    tmrRequest.SetEnabled(false);
    m_hWnd = win::CreateWindowEx(0, QStringLiteral("ThunderRT6FormDC"), QStringLiteral("Quillon MT - Timer"), 0, QRect(),
                                 0, [this](win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
                                     if (message != win::WM_CLOSE) return win::DefWindowProc(window, message, wParam, lParam);
                                     // Several servers share the process, so the close is handled
                                     // under this window's own trace context.
                                     trace::ContextScope scope(m_context);
                                     bool cancel = false;
                                     Form_QueryUnload(cancel, 0);
                                     // Mode 0 never sets Cancel, so WM_CLOSE does unload the
                                     // window. Returning 0 then keeps the default handler from
                                     // acting on a handle that is already gone.
                                     if (!cancel) Form_Unload();
                                     return win::LRESULT(0);
                                 });
}

frmTimer::~frmTimer() { Form_Unload(); }

// Handing over a queue doesn't start the timer.
void frmTimer::SetRequestCollection(std::shared_ptr<clsDatabaseRequests> colRequests) {
    m_colRequests = std::move(colRequests);
}

// Leaves the timer as it is: if it is running, the next unblocked tick finds no queue and ends
// with the timer off.
void frmTimer::ReleaseRequestCollection() { m_colRequests.reset(); }

// Runs on WM_CLOSE and again from the destructor, so each step must be harmless the second time.
void frmTimer::Form_Unload() {
    tmrRequest.SetEnabled(false);
    m_colRequests.reset();
    // The member is zeroed before the call, so a second unload, even one made during the
    // destruction, finds no handle to destroy.
    if (m_hWnd) win::DestroyWindow(std::exchange(m_hWnd, 0));
}

void frmTimer::Form_QueryUnload(bool& Cancel, qint16 UnloadMode) {
    Procedure proc(m_context, QStringLiteral("frmTimer.Form_QueryUnload"));
    try {
        switch (UnloadMode) {
        case 0:
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Closed from control menu."));
            break;
        case 2:
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Closed because Windows is shutting down."), 1,
                                         true, true);
            modAppTrace::MarkAbnormalProcessEnd(QStringLiteral("OS-ShutDown"));
            break;
        case 3:
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Attempted to close from Task Manager."), 1, true,
                                         true);
            proc.step();
            ::modQuillonClientUtils::ShowTaskManagerWarning();
            // Task Manager is the one case that refuses to close; the others only leave a trace or
            // log entry.
            Cancel = true;
            break;
        case 5:
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Closed because owner is shutting down."));
            break;
        default:
            break;
        }
    } catch (...) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("ReqServer.frmTimer"),
                                     proc.topLevelText() + QStringLiteral("\r\nReason for unloading the form: ") +
                                         QString::number(UnloadMode),
                                     2, true, true);
    }
}

// Stops every exception here, so that none reaches the timer that made the call.
void frmTimer::tmrRequest_Timer() {
    Procedure proc(m_context, QStringLiteral("frmTimer.tmrRequest_Timer"));
    try {
        tick(proc);
    } catch (...) {
        QString text = proc.topLevelText();
        modAppTrace::ErrMsgBox(text, 4114, QStringLiteral("Error"), true);
        // No action is in flight when a tick fails, so the loop goes on at the next tick,
        // unless the window has been unloaded meanwhile.
        if (m_colRequests) tmrRequest.SetEnabled(true);
    }
}

// Takes the caller's Procedure so that the steps counted here show up in the caller's error text.
void frmTimer::tick(Procedure& proc) {
    const QString source = proc.source();
    // The client may release the queue while the tick waits on it.
    const std::shared_ptr<clsDatabaseRequests> queue = m_colRequests;
    modAppTrace::GlobalTrace(source, QStringLiteral("Entering timer event"));
    // Makes each tick one-shot: a request that takes longer than the interval, or that lets
    // messages through, isn't interrupted by another tick.
    tmrRequest.SetEnabled(false);
    proc.step();
    RequiredServer().StopIdleWatch();
    // The interval is left alone, so a blocked server is polled at the current pace, and a retry
    // wait isn't shortened before the block ends.
    if (RequiredServer().TimerBlocked()) {
        modAppTrace::GlobalTrace(source, QStringLiteral("Timer is blocked. Re-enabling."));
        tmrRequest.SetEnabled(true);
        return;
    }
    proc.step();
    if (!queue || !queue->RequestActive()) {
        modAppTrace::GlobalTrace(source, QStringLiteral("Timer fired with no request active"));
        return;
    }
    // A retry wait is over once its tick arrives. With a retry interval of 5000, a timer set to
    // 5000 drops to 100 for the ticks that follow, while one set to 1000 keeps its pace.
    if (tmrRequest.Interval() == RequiredServer().RetryTimerInterval()) tmrRequest.SetInterval(100);
    std::shared_ptr<clsDatabaseRequest> request = queue->CurrentRequest();
    if (!request) {
        // Idle again, so that the next Add starts the loop.
        modAppTrace::GlobalTrace(source, QStringLiteral("Timer fired, but no requests are pending."));
        queue->SetRequestActive(false);
        return;
    }
    proc.step();
    // A request with, say, two actions left and no truncation skips this block and simply runs
    // again below.
    if (request->ActionsRemaining() == 0 || request->Truncated()) {
        modAppTrace::GlobalTrace(source, QStringLiteral("Deactivating request: ") + request->ID() +
                                             QStringLiteral(".  Truncate = ") + rt::CStr(request->Truncated()));
        request->DeActivate();
        // The ID is copied because it is still needed as the removal key and for the log after the
        // request has been deactivated.
        const QString finished = request->ID();
        modAppTrace::GlobalTrace(source, QStringLiteral("After deactivating request: ") + finished);
        // The client cleaned the server up while it handled the completion: nothing more to serve.
        if (!m_colRequests) return;
        proc.step();
        // A cancel spares the releases: the server gets its locks back whatever failed before them.
        const bool cancelled = modDBRUtils::CancelAllRequests();
        // The search starts from the current key, so it comes before the finished request is
        // removed.
        const std::shared_ptr<clsDatabaseRequest> next = queue->GetNextPending(queue->CurrentRequestKey(), cancelled);
        try {
            // A failed removal is logged and goes no further, so the next request still gets its
            // turn.
            queue->RemoveFinished(finished);
        } catch (...) {
            const rt::Error e = rt::currentAsError();
            modAppTrace::GlobalErrorsLog(source,
                                         QStringLiteral("Error ") + QString::number(e.number()) +
                                             QStringLiteral(" removing ") + finished + QStringLiteral(":\r\n") +
                                             e.description(),
                                         2, true, true);
        }
        if (cancelled && !next) return;
        if (!next) {
            modAppTrace::GlobalTrace(source, QStringLiteral("No more requests pending. Exiting with timer disabled."));
            queue->SetRequestActive(false);
            return;
        }
        proc.step();
        modAppTrace::GlobalSummaryLog(QStringLiteral("DBR Timer Event"), next->Description(DBR_REQUEST_STATE::Initiated));
        // Later ticks find their request through this key, so it must be set before the request
        // runs.
        queue->SetCurrentRequestKey(next->ID());
        // A request that may not be discarded starts with the truncate flag off; a discardable one
        // leaves the flag as it was.
        if (!next->Discardable()) RequiredServer().TurnOffTruncateFlag();
        modAppTrace::GlobalTrace(source, QStringLiteral("Processing next request: ") + next->ID());
        // Falls through, so the new request starts in this same tick.
        request = next;
    }
    RequiredServer().DropRetiredFormHandlers();
    modAppTrace::GlobalTrace(source, QStringLiteral("Running DatabaseRequest: ") + request->ID());
    // If this throws, the key still names this request, and the tick that follows the error
    // message takes it up again.
    request->Run();
}

}  // namespace ReqServer
