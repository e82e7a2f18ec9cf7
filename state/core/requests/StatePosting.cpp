// Posting a request to one of the three queues, cancelling a queue, and halting boxes.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include "platform/runtime/Clock.h"

#include <QDateTime>

namespace QNMTState {

namespace {

// Read by queue number, so the order must be that of DBRQUEUE and of m_servers.
const char* const kRefusals[] = {
    "Normal Queue not accepting requests. Exiting sub.",
    "Priority Queue not accepting requests. Exiting sub.",
    "Upload Queue not accepting requests. Exiting sub.",
};

}  // namespace

// True only when the request is on its queue and its completion action is recorded. False covers
// both offline work and a queue that takes no request; neither leaves a record behind.
bool clsStateMain::PostDBR(std::shared_ptr<ReqServer::clsRequestSpec>& objRequestSpec,
                           QNC_COMPLETION_ACTION eCompletionAction, DBRQUEUE eDBRQueue) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostDBR"));
    return proc.topLevel([&] {
        proc.step();
        if (modQuillonClientUtils::bfnAuthorizedForOfflineWork(m_sTranscriptionist, m_sPassword)) {
            // Offline, no answer will ever come to finish a login, so the two login actions finish
            // the initialization here. The result is still false, as nothing was posted.
            if (eCompletionAction == QNC_COMPLETION_ACTION::CA_PINGFROMLOGIN ||
                eCompletionAction == QNC_COMPLETION_ACTION::CA_SECURELOGIN)
                CompleteInitializationForOfflineWork();
            return false;
        }
        proc.step();
        // Errors left on the utterances by an earlier request would otherwise be carried into this
        // one.
        if (const auto utterances = objRequestSpec->Utterances())
            for (const auto& utterance : utterances->NewEnum()) utterance->ClearErrors();
        trace2(proc.source(), QStringLiteral("Posting request"));
        // Both values go into the spec before the queue builds its request from it.
        objRequestSpec->SetDiscardable(modQuillonClientUtils::bfnIsDiscardable(qint32(eCompletionAction)));
        objRequestSpec->SetCompletionAction(eCompletionAction);
        proc.step();
        const auto request = AddRequestToQueue(*objRequestSpec, eDBRQueue);
        if (!request) return false;
        proc.step();
        // The ID is known only once the queue has made the request, so the pair comes after the
        // add. It is what ties the later answer to its action, and a refused request must not have
        // one, or the shutdown would wait for an answer that cannot come.
        m_colDBRCActions->Add(request->ID(), eCompletionAction);
        trace2(proc.source(), QStringLiteral("Posted request"));
        // Housekeeping the session does on its own is no sign of the user.
        if (eCompletionAction != QNC_COMPLETION_ACTION::CA_RELEASE_STALE_DOWNLOADS) ResetInactivityTimer();
        return true;
    });
}

// Null means refused: either the queue number is out of range, or the queue accepts no requests. A
// missing queue or action collection is raised as error 91 instead.
std::shared_ptr<ReqServer::clsDatabaseRequest> clsStateMain::AddRequestToQueue(ReqServer::clsRequestSpec& objRequestSpec,
                                                                               DBRQUEUE eDBRQueue) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.AddRequestToQueue"));
    return proc.logged([&]() -> std::shared_ptr<ReqServer::clsDatabaseRequest> {
        const auto index = std::size_t(qint32(eDBRQueue));
        // The cast to an unsigned type turns a negative queue number into a huge one, so this
        // single test covers both ends.
        if (index >= m_servers.size()) return nullptr;
        proc.step();
        const auto& requests = m_servers[index].requests;
        if (!requests || !m_colDBRCActions) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        if (!requests->AcceptingRequests()) {
            // Traced under PostDBR's name, so search the log for that name, not for this method's.
            trace2(QStringLiteral("clsStateMain.PostDBR"), QLatin1String(kRefusals[index]));
            return nullptr;
        }
        const auto request = requests->Add(objRequestSpec);
        // The institution's interfaces decide how the request's review and pending-reason
        // parts go to the server (the version 10 modes and the reason downloads).
        if (request && m_objAppConsoleSettings) {
            request->SetUsePendingReasons(m_objAppConsoleSettings->PendingReasonInterface() == PendingReasonInterfaceType::v10Interface);
            request->SetUseMTReview(m_objAppConsoleSettings->QAReviewInterface() == QAReviewInterfaceType::v10Interface);
        }
        return request;
    });
}

// Empties a server's queue except for the request to keep and, if asked, those that only unlock.
// The work goes in three steps: note what to drop, remove it, then report the uploads among it.
void clsStateMain::AbortAllRequests(ReqServer::clsReqServer* objServer, const QString& sIDToKeep, bool bSpareReleases) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.AbortAllRequests"));
    proc.logged([&] {
        if (!objServer) return;
        const auto requests = objServer->DatabaseRequests();
        // Set even when the server has no request collection, so the cancel takes effect in either
        // case.
        objServer->SetCancelAllRequests(true);
        if (!requests) return;
        QStringList noted;
        std::vector<std::shared_ptr<ReqServer::clsDatabaseRequest>> unsentUploads;
        for (const auto& request : requests->NewEnum()) {
            // IDs are compared in any case, as in the action collection. An empty sIDToKeep
            // therefore spares no request that has an ID.
            if (request->ID().compare(sIDToKeep, Qt::CaseInsensitive) == 0 || (bSpareReleases && request->UnlocksOnly()))
                continue;
            modAppTrace::GlobalSummaryLog(proc.source(), request->Description(DBR_REQUEST_STATE::Discarded));
            noted << request->ID();
            // No completion will come for a dropped request, so its pair must go too, or it would
            // go on counting as awaited. Remove raises an error for an ID not held, hence the test
            // first.
            if (m_colDBRCActions && m_colDBRCActions->Exists(request->ID())) m_colDBRCActions->Remove(request->ID());
            if (request->CompletionAction() == QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD) unsentUploads.push_back(request);
        }
        // Removed only after the loop, so the collection is not changed while it is being walked.
        // The uploads stay alive through the pointers in unsentUploads.
        for (const QString& id : noted) requests->Remove(id);
        // An upload dropped here never went: she is told of each as of one that failed,
        // named by its own dictation.
        for (auto& upload : unsentUploads) {
            // The error text must be set before ListViewUpload, which is called directly because
            // the pair that would route a completion has been removed.
            upload->SetGlobalErrorMessage(QStringLiteral("It was not sent, as the request before it failed."));
            ListViewUpload(upload);
        }
    });
}

void clsStateMain::HaltAllMessageBoxes() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HaltAllMessageBoxes"));
    proc.logged([&] {
        // The file holds only the time it was written, and its name is fixed, so a later call
        // replaces it. If it cannot be written, error 75 is raised before m_bWroteNoMsgBoxFlag is
        // set, and the shutdown is not told of a file that was never made.
        const QString flag = m_sAppPath + QStringLiteral("/NoMsgBox.flg");
        const QByteArray line = rt::now().toString(QStringLiteral("M/d/yyyy h:mm:ss AP")).toUtf8() + "\r\n";
        if (!win::replaceFileAtomically(flag, line)) rt::raise(75, QStringLiteral("Path/File access error: ") + flag);
        // The flag is this session's: the shutdown removes it (and the next start would).
        m_bWroteNoMsgBoxFlag = true;
    });
}

}  // namespace QNMTState
