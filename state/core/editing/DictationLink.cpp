// The link of two dictations, and the candidates' files downloaded for it.
#include "state/core/clsStateMain.h"
#include "state/core/loginfollowup/FollowUpSupport.h"
#include "state/core/editing/OperationAnswers.h"
#include "state/core/StateTrace.h"

#include "requestserver/record/clsUtterances.h"
#include "requestserver/requests/clsWorkQueue.h"
#include "shared/trace/Procedure.h"

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using A = DBR_REQUEST_TYPE;

void clsStateMain::PostDownloadLinkDictation(const QString& sUtteranceID, const QString& sDocumentVersion) {
    const QString source = QStringLiteral("clsStateMain.PostDownloadLinkDictation");
    trace2(source, QStringLiteral("Entering sub."));
    QString failure = PostSingleDictationRequest(sUtteranceID, QStringLiteral("Temporary"), true, sDocumentVersion,
                                                 {qint32(A::DBR_GETHEADER), qint32(A::DBR_DOWNLOADTEXTFILES)}, false,
                                                 QNC_COMPLETION_ACTION::CA_DOWNLOADLINKCANDIDATE);
    if (failure.isEmpty()) return;
    trace2(source, QStringLiteral("RaiseEvent LinkDictationCandidate ") + failure);
    LinkDictationCandidate.fire(failure);
}

void clsStateMain::HandleDownloadLinkDictation(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleDownloadLinkDictation"));
    proc.topLevel([&] {
        const auto records = objDatabaseRequest.Utterances();
        trace2(proc.source(), QStringLiteral("Entering sub."));
        QString global = objDatabaseRequest.GlobalErrorMessage();
        if (!global.isEmpty()) {
            trace2(proc.source(), QStringLiteral("GlobalErrorMessage = ") + global);
            if (records)
                for (const auto& record : records->NewEnum()) AddToFailedDownloads(record);
            LinkDictationCandidate.fire(global);
        } else {
            proc.step();
            QString errors = operations::recordErrors(objDatabaseRequest, [&](const auto& record) {
                trace2(proc.source(), QStringLiteral("Local Error Occurred = ") + record->ErrorString());
                AddToFailedDownloads(record);
            });
            trace2(proc.source(), errors.isEmpty() ? QStringLiteral("RaiseEvent LinkDictationCandidate Completed Successfully")
                                                   : QStringLiteral("RaiseEvent LinkDictationCandidate ") + errors);
            LinkDictationCandidate.fire(errors);
        }
        trace2(proc.source(), QStringLiteral("Exiting sub"));
    });
}

void clsStateMain::PostLinkDictation(const QString& sUtteranceID, const QString& sParentID, bool bCheckOut) {
    trace::Procedure proc(QStringLiteral("clsStateMain.PostLinkDictation"));
    proc.inner([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        auto spec = NewRequestSpec(DBRQUEUE::qHighPriority);
        auto workQueue = NewWorkQueue(DBRQUEUE::qNormal);
        workQueue->SetWorkQueueMode(qint16(SourceControlWorkQueueMode()));
        proc.step();
        ReqServer::ActionList actions{qint32(A::DBR_LINKDICTATION)};
        std::shared_ptr<ReqServer::clsUtterances> records;
        if (bCheckOut) {
            actions.push_back(qint32(A::DBR_CHECKOUT));
            records = NewUtteranceCollection(DBRQUEUE::qNormal);
            auto* normal = Server(DBRQUEUE::qNormal);
            if (!normal) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
            auto parent = normal->NewUtteranceObject();
            parent->SetUtteranceID(operations::dictationNumber(sParentID));
            parent->SetlocationID(SessionLocationID());
            records->AddCompleteObject(parent, QStringLiteral("Dummy"));
        }
        trace2(proc.source(), QStringLiteral("Sending link dictation request"));
        followup::add(*spec, A::DBR_LINKDICTATION,
                      {{sUtteranceID, QStringLiteral("utteranceID")}, {sParentID, QStringLiteral("parentID")}});
        spec->SetWorkQueue(workQueue);
        spec->SetActions(actions);
        if (records) spec->SetUtterances(records);
        spec->SetLocation(CurrentLocation());
        spec->SetShowProgress(false);
        spec->SetMaxRetries(2);
        proc.step();
        if (PostDBR(spec, QNC_COMPLETION_ACTION::CA_LINKDICTATION, DBRQUEUE::qHighPriority)) return;
        QString failure = operations::kNotPosted;
        bool bIsError = true;
        LinkDictation.fire(failure, bIsError);
    });
}

void clsStateMain::HandleLinkDictation(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleLinkDictation"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        const auto answer = [&](operations::Outcome outcome) { LinkDictation.fire(outcome.text, outcome.isError); };
        const QString global = objDatabaseRequest.GlobalErrorMessage();
        if (!global.isEmpty()) {
            trace2(proc.source(), QStringLiteral(" Global Error Message = ") + global);
            return answer({global, true});
        }
        // The check-out of the earlier dictation failed even when the server linked them.
        if (const auto records = objDatabaseRequest.Utterances(); records && records->Count() > 0) {
            const QString checkOut = records->NewEnum().front()->ErrorString();
            if (!checkOut.isEmpty()) {
                trace2(proc.source(), QStringLiteral("Utterance Checkout Error Message = ") + checkOut);
                return answer({checkOut, true});
            }
        }
        proc.step();
        const auto generic = followup::take(objDatabaseRequest, A::DBR_LINKDICTATION);
        if (followup::errorCount(generic) > 0) {
            trace2(proc.source(), QStringLiteral("Local Error Occurred = ") + followup::firstError(generic));
            return answer({followup::firstError(generic), true});
        }
        proc.step();
        answer(operations::firstAnswer(generic, proc.line()));
    });
}

}  // namespace QNMTState
