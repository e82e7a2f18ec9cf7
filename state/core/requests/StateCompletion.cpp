// The request servers' events: completions routed by their completion action, the
// communications warnings (one per outage), a server that does not answer, the login
// progress, and the inactivity end.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>

#include <algorithm>

namespace QNMTState {

using ReqServer::clsDatabaseRequest;

namespace {

// Read by the queue's numeric value without a range check, so the order must follow DBRQUEUE and a
// further queue needs its name here and in the table of OnCommunicationsWarning.
const char* const kSinkNames[] = {
    "clsStateMain.m_objReqServer_DatabaseRequestComplete",
    "clsStateMain.m_objPriorityReqServer_DatabaseRequestComplete",
    "clsStateMain.m_objUploadReqServer_DatabaseRequestComplete",
};

constexpr qint32 kDictationsToTriggerCommWarning = 18;

}  // namespace

// One handler is held per action: registering a second for the same action replaces the first.
void clsStateMain::SetCompletionHandler(QNC_COMPLETION_ACTION eAction, CompletionHandler handler) {
    m_completionHandlers[eAction] = std::move(handler);
}

// Wraps a member function so that it fits the handler table. A null request is dropped here, which
// is why the member handlers can take a plain reference. The wrapper holds this object's bare
// pointer and must not be called after the object is gone.
void clsStateMain::RouteCompletion(QNC_COMPLETION_ACTION eAction, void (clsStateMain::*handler)(clsDatabaseRequest&)) {
    SetCompletionHandler(eAction, [this, handler](std::shared_ptr<clsDatabaseRequest>& request) {
        if (request) (this->*handler)(*request);
    });
}

// Shared by the three queues; eQueue only selects the name in the trace and the wording of the
// entry line.
void clsStateMain::OnDatabaseRequestComplete(DBRQUEUE eQueue, std::shared_ptr<clsDatabaseRequest>& objDatabaseRequest,
                                             bool& bReceived) {
    trace::Procedure proc(*m_context, QLatin1String(kSinkNames[std::size_t(eQueue)]));
    proc.topLevel([&] {
        proc.step();
        // Copied before the handling, which receives the pointer itself by reference; the exit
        // line can then name the request whatever is left in the pointer.
        const QString id = objDatabaseRequest ? objDatabaseRequest->ID() : QString();
        // The ID belongs to the second choice only: a high-priority request is traced without it
        // on entry and named first on the exit line.
        trace2(proc.source(), eQueue == DBRQUEUE::qHighPriority ? QStringLiteral("Entering sub.")
                                                                 : QStringLiteral("Entering sub. DBR_ID: ") + id);
        HandleDBRCompletionEvent(objDatabaseRequest);
        trace2(proc.source(), QStringLiteral("Exiting sub. DBR_ID: ") + id);
        bReceived = true;
    });
    // A failed handling leaves bReceived False: the server raises the event again, and the
    // dispatcher then only acknowledges it (the request's record is gone).
}

// False for a missing collection as well as an empty one, so callers need no null test of their
// own before asking.
bool clsStateMain::bfnUtterancesReturned(const std::shared_ptr<ReqServer::clsUtterances>& colUtterances,
                                         bool bShowMessage) {
    if (colUtterances && colUtterances->Count() > 0) return true;
    // Through the completion message: nothing is shown while the shutdown waits.
    if (bShowMessage) DatabaseRequestCompletionMessage(QStringLiteral("No utterances processed."), true);
    return false;
}

void clsStateMain::OnCommunicationsWarning(DBRQUEUE eQueue, QString& sWarning, COMMUNICATION_FAILURE_ACTION& eAction,
                                           QVariant& AdditionalInfo) {
    static const char* const names[] = {"clsStateMain.m_objReqServer_CommunicationsWarning",
                                        "clsStateMain.m_objPriorityReqServer_CommunicationsWarning",
                                        "clsStateMain.m_objUploadReqServer_CommunicationsWarning"};
    trace::Procedure proc(*m_context, QLatin1String(names[std::size_t(eQueue)]));
    // Only the normal queue asks for the cache check; a warning from the priority or upload queue
    // is never held back by the number of dictations already downloaded.
    proc.topLevel([&] { HandleDBRCommunicationsWarning(sWarning, eQueue == DBRQUEUE::qNormal, eAction, AdditionalInfo); });
}

// Decides whether a warning reaches the user at all. It can stop at two places: enough work is
// already downloaded, or a warning is already raised. The first leaves both flags untouched, so
// the next failure is judged afresh.
void clsStateMain::HandleDBRCommunicationsWarning(QString& sWarning, bool bCheckCache,
                                                  COMMUNICATION_FAILURE_ACTION eAction, QVariant& AdditionalInfo) {
    trace::Procedure proc(QStringLiteral("clsStateMain.HandleDBRCommunicationsWarning"));
    proc.inner([&] {
        if (bCheckCache && !m_bRequestedHighPriorityDownload && !m_bRapidCacheRefresh) {
            const QString trigger = option(kDictationsToTriggerCommWarning, QStringLiteral("0"));
            // Downloads still pending are not yet work she can do, so they are taken off. With 12
            // held, 3 pending and an option of 5, waiting is 9 and the warning is held back; with
            // an option of 10 it goes on. No collection counts as 0, and an option that is not a
            // number also counts as 0.
            const qint32 waiting = (m_colDownloadedUtterances ? m_colDownloadedUtterances->Count() : 0) - m_nNumDownloadsPending;
            if (waiting > (rt::IsNumeric(trigger) ? rt::CLng(trigger) : 0)) return;
        }
        const auto flagText = [this] { return m_bCommunicationsWarningRaised ? QStringLiteral("True") : QStringLiteral("False"); };
        trace2(proc.source(), QStringLiteral("Handling warning. m_bCommunicationsWarningRaised = ") + flagText());
        // From here on the flag makes further warnings trace-only. This method raises it but does
        // not lower it, so a new warning can pass only after it has been lowered elsewhere.
        if (m_bCommunicationsWarningRaised) return;
        // Raised before the box: the retries go on while it is up, and their failures
        // show no second one over it.
        m_bSessionHadCommunicationsErrors = true;
        m_bCommunicationsWarningRaised = true;
        HandleSpecialCommunicationAction(sWarning, eAction, AdditionalInfo);
        trace2(proc.source(), QStringLiteral("After warning. m_bCommunicationsWarningRaised = ") + flagText());
    });
}

// A failure that asks for a new header raises its own event at once, with the additional
// information as text, and shows no box here. Any other action ends in the plain warning box.
void clsStateMain::HandleSpecialCommunicationAction(QString& sWarning, COMMUNICATION_FAILURE_ACTION eAction,
                                                    QVariant& AdditionalInfo) {
    trace::Procedure proc(QStringLiteral("clsStateMain.HandleSpecialCommunicationAction"));
    proc.logged([&] {
        if (eAction == COMMUNICATION_FAILURE_ACTION::RetrieveNewHeader) {
            RaiseRetrieveNewHeader(AdditionalInfo.toString(), sWarning);
            return;
        }
        // Shown once the failing call has returned, so that the request's retries (and the
        // uploads queued behind it) go on while the box is up.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [context = m_context, sWarning] {
                // This runs later from the event loop, when the Procedure above has ended, so it
                // sets up the trace context itself. The context and the text are captured by
                // value, not through this object or the caller's string.
                trace::ContextScope scope(*context);
                modAppTrace::MsgBox(sWarning, 0x1000, kCommunicationsWarningTitle);
            },
            Qt::QueuedConnection);
    });
}

// A status that comes while the login window is absent or hidden is dropped, not kept for later.
void clsStateMain::OnLoginStatus(const QString& sStatusMessage) {
    if (m_frmLogin && m_frmLogin->Visible()) m_frmLogin->ShowStatus(sStatusMessage);
}

// Merges the silence of the separate queues into one notice, fired only when the whole goes from
// none silent to some, or back. If the normal queue falls silent, the notice appears; if the
// upload queue follows, nothing is fired; if the normal queue then answers, still nothing; only
// when the upload queue answers too is the notice taken back.
void clsStateMain::OnServerNotAnswering(DBRQUEUE eQueue, bool bSilent) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.OnServerNotAnswering"));
    proc.logged([&] {
        const auto anySilent = [this] {
            return std::any_of(m_servers.begin(), m_servers.end(), [](const ServerSlot& slot) { return slot.silent; });
        };
        // Must be read before the slot is changed, since the comparison below is what detects the
        // change.
        const bool before = anySilent();
        m_servers[std::size_t(eQueue)].silent = bSilent;
        if (anySilent() == before) return;
        QString text = before ? QString()
                              : QStringLiteral("The server is not answering. Quillon MT is still waiting for it...");
        trace2(proc.source(), before ? QStringLiteral("The server answers again.") : text);
        // The login window gets the text before the wait notice is put in: on recovery it is
        // cleared, while the event may carry the standing notice instead.
        if (m_frmLogin && m_frmLogin->Visible()) m_frmLogin->ShowStatus(text);
        // Once the server answers, what the session still waits for is said again.
        if (text.isEmpty()) text = m_sWaitNotice;
        ServerNotAnswering.fire(text);
    });
}

// An unchanged notice is ignored, so callers may repeat it freely. An empty one ends the wait. The
// text is stored even while a server is silent, and that is how OnServerNotAnswering can bring it
// back afterwards.
void clsStateMain::ShowWaitNotice(const QString& sNotice) {
    if (m_sWaitNotice == sNotice) return;
    m_sWaitNotice = sNotice;
    trace2(QStringLiteral("clsStateMain.ShowWaitNotice"), sNotice.isEmpty() ? QStringLiteral("The wait has ended.") : sNotice);
    // The server's silence, while it lasts, is the notice that stands.
    if (std::any_of(m_servers.begin(), m_servers.end(), [](const ServerSlot& slot) { return slot.silent; })) return;
    QString text = sNotice;
    ServerNotAnswering.fire(text);
}

void clsStateMain::OnNewLogin() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.m_objReqServer_NewLogin"));
    proc.topLevel([&] {
        if (m_frmLogin) m_frmLogin->ShowStatus(QString());
    });
}

void clsStateMain::OnInactivityTimedOut(qint32 hWnd) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.m_frmInactivityShutdown_TimedOut"));
    trace2(proc.source(), QStringLiteral("Raising InactivityShutDown event"));
    InactivityShutDown.fire(hWnd);
}

// Whole minutes only, the odd seconds are dropped: 5400 gives 1 hour and 30 minutes, " over 1
// hour(s) 30 minutes."; 659 gives " over 10 minutes."; anything under 60 gives " over 0 minutes.".
// The leading blank lets it follow other text.
QString clsStateMain::sfnInactivityCaption(qint32 lSeconds) {
    const qint32 hours = lSeconds / 3600;
    const qint32 minutes = (lSeconds - 3600 * hours) / 60;
    return hours > 0 ? QStringLiteral(" over %1 hour(s) %2 minutes.").arg(hours).arg(minutes)
                     : QStringLiteral(" over %1 minutes.").arg(minutes);
}

// LoginCanceled is fired last, so its handlers find the caption filled in and message boxes
// already suppressed.
void clsStateMain::OnInactivityShutDown(qint32 lInactivityTimeOutSeconds) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.m_frmInactivityShutdown_ShutDown"));
    proc.logged([&] {
        HaltAllMessageBoxes();
        m_sInactivityCaption = sfnInactivityCaption(lInactivityTimeOutSeconds);
        modAppTrace::SuppressMessageBoxes(true);
        LoginCanceled.fire();
    });
}

}  // namespace QNMTState
