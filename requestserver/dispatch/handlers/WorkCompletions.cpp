// The ends of the work-list refresh, the source-control operations and the locked list.
#include "../ServerLink.h"
#include "../clsDatabaseRequest.h"

#include "platform/runtime/Convert.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/enums/RecordEnums.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

// What a source-control action leaves on its dictations: when it completes, and on those it
// handled before a communications failure cut it short.
struct SourceControlOutcome {
    // Empty means that completion leaves the status alone, which is different from applying a
    // status.
    std::optional<UTTERANCE_STATUS> completed;
    bool setsCheckInCode = false;
    // Used together with partWayCode when the action is cut short; neither depends on the review
    // mode.
    UTTERANCE_STATUS partWay = UTTERANCE_STATUS::US_NOCHANGE;
    UTTERANCE_STATUS_CODE partWayCode = UTTERANCE_STATUS_CODE::USCODE_DEFAULT;
};

// A plain lookup with no side effects, so m_Sc_RequestComplete can fetch the outcome before it
// knows whether the action completed or was cut short.
SourceControlOutcome sourceControlOutcome(DBR_REQUEST_TYPE eAction, bool reviewMode) {
    switch (eAction) {
    case DBR_REQUEST_TYPE::DBR_CHECKOUT:
    case DBR_REQUEST_TYPE::DBR_CHECKOUTSOFT:
        // In review mode a check-out starts a viewing, which changes no status.
        return {reviewMode ? std::nullopt : std::optional(UTTERANCE_STATUS::US_CHECKEDOUT), false,
                UTTERANCE_STATUS::US_CHECKEDOUT, UTTERANCE_STATUS_CODE::USCODE_DEFAULT};
    case DBR_REQUEST_TYPE::DBR_CHECKIN:
    case DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING:
    // Ending a viewing leaves the same marks as a check-in.
    case DBR_REQUEST_TYPE::DBR_RDR_ENDVIEWING:
        return {UTTERANCE_STATUS::US_CHECKEDIN, true, UTTERANCE_STATUS::US_CHECKEDIN,
                UTTERANCE_STATUS_CODE::USCODE_CHECKIN_COMPLETED};
    case DBR_REQUEST_TYPE::DBR_UNCHECKOUT:
        return {UTTERANCE_STATUS::US_UNCHECKEDOUT, false, UTTERANCE_STATUS::US_UNCHECKEDOUT,
                UTTERANCE_STATUS_CODE::USCODE_DEFAULT};
    default:
        // Other actions, such as DBR_LOADNOTIFICATION, take the defaults: no status on completion,
        // no check-in code, and US_NOCHANGE when cut short.
        return {};
    }
}

}  // namespace

void clsDatabaseRequest::m_Wr_StatusUpdate(const QString& sStatus) {
    HandleStatusUpdate(QStringLiteral("clsDatabaseRequest.m_Wr_StatusUpdate"), sStatus);
}

void clsDatabaseRequest::m_Sc_StatusUpdate(const QString& sStatus) {
    HandleStatusUpdate(QStringLiteral("clsDatabaseRequest.m_Sc_StatusUpdate"), sStatus);
}

// A lower number is more urgent and the limit itself qualifies. With level 3 a first row of "3"
// passes; a first row of "5" fails even if the second is "1". Both m_colUtterances and
// m_objWorkQueue must be set, which the caller has ensured.
bool clsDatabaseRequest::bfnFirstDictationHighEnough(trace::Procedure& proc) const {
    // front() below needs at least one element, so an empty list is answered first.
    if (m_colUtterances->Count() == 0) {
        GlobalTrace(proc.source(), QStringLiteral("No dictations in collection."));
        return false;
    }
    // The list comes in order of urgency: its first row decides.
    const auto first = m_colUtterances->NewEnum().front();
    proc.step();
    // A priority that is no number raises here; the catch in m_Wr_RetrievalComplete turns that
    // into the request's error and closes it.
    const double priority = rt::CDbl(first->Priority());
    const QString number = QString::number(first->UtteranceID());
    if (priority <= double(m_objWorkQueue->HighPriorityLevelRequired())) {
        GlobalTrace(proc.source(), QStringLiteral("Dictation ") + number + QStringLiteral(" is high enough priority: ") +
                                       first->Priority());
        return true;
    }
    GlobalTrace(proc.source(),
                QStringLiteral("Dictation ") + number + QStringLiteral(" not high enough priority: ") + first->Priority());
    return false;
}

// The try block is written out because a failure here has to do more than be logged: it must leave
// its text in m_sGlobalErrorMessage and close the request.
void clsDatabaseRequest::m_Wr_RetrievalComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                const QString& xmlResponse) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.m_Wr_RetrievalComplete"));
    try {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        if (bErrorsEncountered) {
            GlobalTrace(proc.source(), QStringLiteral("Error returned: ") + errorMessage);
            RetryOrCloseWith(errorMessage);
            return;
        }
        proc.step();
        if (!m_objWorkQueue) rt::raise(rt::err::ObjectNotSet);
        // The answer is stored before the dictations are looked at, so the work queue has it even
        // when the request keeps its old list or closes for lack of urgent work.
        m_objWorkQueue->SetXMLResponse(xmlResponse);
        // A request that already holds its dictations keeps them as they are.
        if (!m_colUtterances) {
            // The test is for a missing collection, not an empty one: a request with a collection
            // of no records also skips the extraction and the priority check.
            m_colUtterances = std::make_shared<clsUtterances>();
            proc.step();
            m_objWorkQueue->ExtractXML(m_colUtterances);
            // This comes before the priority check, so the first row is judged among the
            // dictations that are left.
            DropWorkKeptForOtherAddresses(proc);
            // A level of 0 or below means no filter, and the request goes on even with an empty
            // list.
            if (m_objWorkQueue->HighPriorityLevelRequired() > 0) {
                if (!bfnFirstDictationHighEnough(proc)) {
                    GlobalTrace(proc.source(),
                                QStringLiteral("Closing up request because no high priority dictations are available."));
                    m_sGlobalErrorMessage = QStringLiteral("No High Priority Dictations Available");
                    CloseRequest();
                    return;
                }
                GlobalTrace(proc.source(), QStringLiteral("Continuing request to get high priority dictations."));
            }
        }
        RequiredServer().EnableRequestTimer();
        GlobalTrace(proc.source(), QStringLiteral("Exiting sub."));
    } catch (...) {
        const rt::Error error = rt::currentAsError();
        modAppTrace::GlobalErrorsLog(proc.source(), proc.topLevelText(error), 2);
        m_sGlobalErrorMessage =
            QStringLiteral("Error ") + QString::number(error.number()) + QStringLiteral(": ") + error.description();
        CloseRequest();
    }
}

// One handler serves the different source-control actions, and m_eCurrentAction tells which one
// has ended. The two retry checks come first because each can send the action round again, and the
// marks below are for a finished action.
void clsDatabaseRequest::m_Sc_RequestComplete(bool bErrorsEncountered, const rt::VbArray<QString>& errorMessages,
                                              qint16 utterancesCompleted) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.m_Sc_RequestComplete"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        const bool reviewMode = SourceControlMode() == qint16(WorkQueueModeType::RDR);
        const SourceControlOutcome outcome = sourceControlOutcome(m_eCurrentAction, reviewMode);
        proc.step();
        // The partWay values go to the dictations handled before the cut; returning keeps the
        // completed status off the rest.
        if (bErrorsEncountered && bfnRetriedAfterListErrors(errorMessages, m_eCurrentAction, utterancesCompleted,
                                                            outcome.partWay, outcome.partWayCode))
            return;
        // This is asked even when no error was reported, and before the status changes: a release
        // that is retried must not yet show as US_UNCHECKEDOUT.
        if (m_eCurrentAction == DBR_REQUEST_TYPE::DBR_UNCHECKOUT && bfnRetriedRefusedRelease()) return;
        proc.step();
        if (outcome.completed) ApplyStatusUpdates(*outcome.completed);
        if (outcome.setsCheckInCode) UpdateStatusCodes(UTTERANCE_STATUS_CODE::USCODE_CHECKIN_COMPLETED, QString());
        // Runs for both kinds of check-out, also in review mode, where the status was left alone.
        if (m_eCurrentAction == DBR_REQUEST_TYPE::DBR_CHECKOUT || m_eCurrentAction == DBR_REQUEST_TYPE::DBR_CHECKOUTSOFT)
            WritePendingReasonFiles();
        RequiredServer().EnableRequestTimer();
        GlobalTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

void clsDatabaseRequest::m_objLockedList_RequestComplete(bool bErrorsEncountered, const QString& errorMessage,
                                                         const QString& xmlResponse) {
    // Its own words in the frame's texts: "… on return from LockedList request."
    CompleteSingleAnswer(QStringLiteral("LockedList"), DBR_REQUEST_TYPE::DBR_LOCKEDLIST, bErrorsEncountered, errorMessage,
                         xmlResponse);
}

}  // namespace ReqServer
