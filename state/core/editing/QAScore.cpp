// A QA reviewer's score of the current dictation and the removal of a dictation from the
// QA review queue, both sent with the uploads. A score the server took ends the
// dictation's life on this machine.
#include "state/core/clsStateMain.h"
#include "state/core/editing/OperationAnswers.h"
#include "state/core/StateTrace.h"

#include "requestserver/record/clsUtterances.h"
#include "requestserver/requests/clsGenericRequests.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using A = DBR_REQUEST_TYPE;

void clsStateMain::PostQAScore(const QString& sReviewScore, const QString& sReviewNote) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostQAScore"));
    proc.topLevel([&] {
        const auto current = CurrentUtteranceObject();
        if (!current) rt::raise(91, QStringLiteral("No dictation is open to score."));
        const QString id = QString::number(current->UtteranceID());
        const QString version = current->DocumentVersion();
        const QString login = SessionLogin();
        proc.step();
        auto spec = NewRequestSpec(DBRQUEUE::qUploadPriority);
        spec->SetActions({qint32(A::DBR_QASCORE)});
        spec->SetMaxRetries(2);
        followup::add(*spec, A::DBR_QASCORE,
                      {{login, QStringLiteral("transcriptionistLogin")},
                       {id, QStringLiteral("utteranceID")},
                       {sReviewScore, QStringLiteral("reviewScore")},
                       {sReviewNote, QStringLiteral("reviewNote")}})
            ->SetTag(id);
        trace2(proc.source(), QStringLiteral("Sending QA Module review score for dictation ") + id +
                                  QStringLiteral(" for transcriptionist: ") + login + QStringLiteral(", review score = ") +
                                  sReviewScore + QStringLiteral(", and optional review note: ") + sReviewNote);
        const QString text = QStringLiteral("QAScore value parameters for dictation ") + id + QStringLiteral(", transcriptionist ") +
                             login + QStringLiteral(", review score = ") + sReviewScore +
                             QStringLiteral(", and optional review note: ") + sReviewNote;
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartHL7SearchRequest, text);
        modAppTrace::GlobalTrace(proc.source(), text, TRACE_LEVEL::tlHEAVYDEBUG);
        spec->SetLocation(CurrentLocation());
        proc.step();
        // Only a score on its way counts the dictation as uploaded: one that was not sent
        // must stay to be scored again.
        if (!PostDBR(spec, QNC_COMPLETION_ACTION::CA_QASCORE, DBRQUEUE::qUploadPriority)) {
            trace2(proc.source(), QStringLiteral("The score of dictation ") + id + QStringLiteral(" was not sent."));
            return;
        }
        if (m_colUploadedPendingModeUtterances) {
            if (m_colUploadedPendingModeUtterances->UtterancePresent(QStringLiteral("U") + id, version))
                m_colUploadedPendingModeUtterances->Remove(QStringLiteral("U") + id, version);
            m_colUploadedPendingModeUtterances->AddCompleteObject(current, current->ConfigFile());
        }
        if (!m_bUIDisabled) PostedQAScore.fire();
    });
}

void clsStateMain::PostRemoveQAReview(const QString& sUtteranceID, const QString& sReviewStatusID) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostRemoveQAReview"));
    proc.topLevel([&] {
        auto spec = NewRequestSpec(DBRQUEUE::qUploadPriority);
        spec->SetActions({qint32(A::DBR_REMOVEQAREVIEW)});
        spec->SetMaxRetries(2);
        followup::add(*spec, A::DBR_REMOVEQAREVIEW,
                      {{sUtteranceID, QStringLiteral("utteranceID")}, {sReviewStatusID, QStringLiteral("reviewStatusID")}})
            ->SetTag(sUtteranceID);
        trace2(QStringLiteral("QNMTStateExe.clsStateMain.PostRemoveQAReview"),
               QStringLiteral("Sending QA Remove Review for dictation ") + sUtteranceID + QStringLiteral(", review status ID = ") +
                   sReviewStatusID);
        spec->SetLocation(CurrentLocation());
        proc.step();
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_REMOVEQAREVIEW, DBRQUEUE::qUploadPriority);
    });
}

void clsStateMain::HandleQAScore(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleQAScore"));
    proc.topLevel([&] {
        const QString source = QStringLiteral("QNMTStateExe.clsStateMain.HandleQAScore");
        const QString scoreSource = QStringLiteral("QNMTStateExe.clsStateMain.QAScore");
        trace2(source, QStringLiteral("Entering sub."));
        const QString global = objDatabaseRequest.GlobalErrorMessage();
        if (!global.isEmpty()) {
            trace2(source, QStringLiteral(" Global Error Message = ") + global);
            modAppTrace::MsgBox(QStringLiteral("Error uploading QA review score: \r\n") + global, followup::kSystemModal);
            return;
        }
        proc.step();
        const auto generic = followup::take(objDatabaseRequest, A::DBR_QASCORE);
        if (followup::errorCount(generic) > 0) {
            const QString error = followup::firstError(generic);
            trace2(scoreSource, QStringLiteral("Local Error Occurred = ") + error);
            modAppTrace::MsgBox(QStringLiteral("Error uploading QA review score: \r\n") + error, followup::kSystemModal);
        } else {
            trace2(scoreSource, QStringLiteral("QA Score Upload completed successfully"));
            const QString id = followup::textParameter(generic, QStringLiteral("utteranceID"));
            proc.step();
            const QString version = modQuillonClientUtils::GetDocVersionFromConfigFile(id);
            if (const auto record = m_colDownloadedUtterances
                                        ? m_colDownloadedUtterances->Item(QStringLiteral("U") + id, version)
                                        : nullptr)
                RemoveFromDownloadedObjectList(record);
            DeleteAllFilesForUtterance(QString::number(operations::dictationNumber(id)), true, false);
        }
        trace2(source, QStringLiteral("Exiting sub."));
    });
}

void clsStateMain::HandleRemoveQAReview(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleRemoveQAReview"));
    proc.topLevel([&] {
        const QString source = QStringLiteral("QNMTStateExe.clsStateMain.HandleRemoveQAReview");
        const QString removeSource = QStringLiteral("QNMTStateExe.clsStateMain.RemoveQAReview");
        trace2(source, QStringLiteral("Entering sub."));
        const QString global = objDatabaseRequest.GlobalErrorMessage();
        if (!global.isEmpty()) {
            trace2(source, QStringLiteral(" Global Error Message = ") + global);
            return;
        }
        const auto generic = followup::take(objDatabaseRequest, A::DBR_REMOVEQAREVIEW);
        trace2(removeSource, followup::errorCount(generic) > 0
                                 ? QStringLiteral("Local Error Occurred = ") + followup::firstError(generic)
                                 : QStringLiteral(" Remove QA Review update completed successfully"));
        trace2(source, QStringLiteral("Exiting sub."));
    });
}

}  // namespace QNMTState
