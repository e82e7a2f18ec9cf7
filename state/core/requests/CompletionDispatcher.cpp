// Every finished request comes back here: its completion is logged, the user is told once
// the server answers again after an outage, the handler of its completion action runs,
// and during the shutdown wait the last completion (or one that timed out) ends the wait.
#include "state/core/clsStateMain.h"
#include "state/core/requests/CompletionTakers.h"
#include "state/core/StateTrace.h"

#include "platform/prompt/Prompt.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using CA = QNC_COMPLETION_ACTION;

namespace {

const QString kSource = QStringLiteral("clsStateMain.HandleDBRCompletionEvent");

QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

bool clsStateMain::IsMappedCompletionAction(QNC_COMPLETION_ACTION eAction) {
    return completionTaker(eAction) != CompletionTaker::Unexpected;
}

bool clsStateMain::HasCompletionHandler(QNC_COMPLETION_ACTION eAction) const {
    return m_completionHandlers.count(eAction) > 0;
}

// The warning goes up at a request's first retry, so a request that went through on that
// retry is the one that tells her the server answers again.
void clsStateMain::ShowReconnectionMessageIfDue(const clsDatabaseRequest& objRequest) {
    if (objRequest.Retries() < 1 || m_bDBRShutDownWait || !m_bCommunicationsWarningRaised) return;
    const QString error = objRequest.GlobalErrorMessage();
    // A time-out text means the server is still out of reach.
    if (!error.isEmpty() && modQuillonClientUtils::bfnRequestTimeOutMessage(error)) return;
    m_bCommunicationsWarningRaised = false;
    // The warning she has not answered yet no longer holds.
    prompt::service().closeBoxes(kCommunicationsWarningTitle);
    // The news holds nothing up: the completion it came with (a Get Next's download among
    // them) goes on while it stands.
    modAppTrace::ShowMsgBox(QStringLiteral("Quillon MT has successfully reestablished a connection to the Kestrel | Norvane Database"),
                            4096, QStringLiteral("Quillon MT Online"), 3, m_context);
}

void clsStateMain::RunCompletionHandler(QNC_COMPLETION_ACTION eAction, std::shared_ptr<clsDatabaseRequest>& objRequest) {
    if (eAction == CA::CA_DISCARD) {
        trace2(kSource, QStringLiteral("Discarding ") + objRequest->ID());
        return;
    }
    if (!IsMappedCompletionAction(eAction))
        rt::raise(-1, QStringLiteral("Unexpected completion action. eAction=%1").arg(qint32(eAction)));
    if (eAction == CA::CA_LOADNOTIFICATION && WorkQueueMode() == WorkQueueModeType::MTReviewOriginal) return;
    const auto handler = m_completionHandlers.find(eAction);
    if (handler == m_completionHandlers.end()) {
        // An action of a part this build does not have: nothing to do with its answer.
        trace2(kSource, QStringLiteral("No handler for completion action %1 of %2.").arg(qint32(eAction)).arg(objRequest->ID()));
        return;
    }
    auto handed = objRequest;
    handler->second(handed);
}

// The entry is taken before the handler runs, and whatever the handler does, the request
// is released and the shutdown wait advances: a failed handler must neither run again nor
// keep the session from ending.
void clsStateMain::HandleDBRCompletionEvent(std::shared_ptr<clsDatabaseRequest>& objDatabaseRequest) {
    if (!objDatabaseRequest) return;
    trace::Procedure proc(kSource);
    const std::shared_ptr<clsDatabaseRequest> request = objDatabaseRequest;
    const QString id = request->ID();
    const auto body = [&] {
        trace2(kSource, QStringLiteral("Entering event. ID = ") + id);
        proc.step();
        const auto record = m_colDBRCActions ? m_colDBRCActions->Take(id) : std::nullopt;
        if (!record) rt::raise(5, QStringLiteral("No completion action is pending for request ") + id + QLatin1Char('.'));
        const CA action = request->Ignore() ? CA::CA_DISCARD : record->Action;
        const QString actionText = QString::number(qint32(action));
        trace2(kSource, QStringLiteral("Completion action = ") + actionText + QStringLiteral(". ID = ") + id);
        modAppTrace::GlobalSummaryLog(kSource, request->Description(DBR_REQUEST_STATE::Completed));
        ShowReconnectionMessageIfDue(*request);
        trace2(kSource, QStringLiteral("About to call individual event handler. ID = ") + id + QStringLiteral(". Action = ") +
                            actionText);
        proc.step();
        auto handed = request;
        RunCompletionHandler(action, handed);
        trace2(kSource, QStringLiteral("Returned from individual event handler. ID = ") + id + QStringLiteral(". Action = ") +
                            actionText);
    };
    // During the shutdown wait nobody is there to answer a box.
    if (m_bDBRShutDownWait)
        proc.logged(body);
    else
        proc.topLevel(body);

    const QString error = request->GlobalErrorMessage();
    const bool bTimedOut = !error.isEmpty() && modQuillonClientUtils::bfnRequestTimeOutMessage(error);
    objDatabaseRequest.reset();
    trace2(kSource, QStringLiteral("Pending requests count: %1. Current Request TimeOut: ")
                            .arg(m_colDBRCActions ? m_colDBRCActions->Count() : 0) +
                        trueFalse(bTimedOut) + QStringLiteral(".  WaitingForDBRShutdown = ") + trueFalse(m_bDBRShutDownWait));
    if (m_bDBRShutDownWait) {
        EndShutdownWaitIfDone(*request);
        return;
    }
    trace2(kSource, QStringLiteral("Exiting from handling request ") + id);
}

}  // namespace QNMTState
