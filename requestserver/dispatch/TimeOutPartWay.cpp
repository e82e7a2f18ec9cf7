// An action on a dictation list that timed out after the client library had already done
// some of its dictations: those get their outcome now, so that the retried action leaves
// them out.
#include "clsDatabaseRequest.h"

#include "shared/trace/modAppTrace.h"

#include <memory>

namespace ReqServer {

using modAppTrace::GlobalSummaryLog;
using trace::Procedure;

void clsDatabaseRequest::MarkCompletedUtterances(qint16 nProcessed, qint16 nActionIndex, UTTERANCE_STATUS eStatChange,
                                                 UTTERANCE_STATUS_CODE lStatusCode) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.MarkCompletedUtterances"));
    proc.topLevel([&] {
        // The audio of dictations already downloaded is prepared now, as their completion
        // would have done; those whose download proves damaged are downloaded again.
        const auto colNormalize = std::make_shared<clsUtterances>();
        const bool downloading = eStatChange == UTTERANCE_STATUS::US_DOWNLOADED;
        const auto normalize = [&] {
            if (!downloading || colNormalize->Count() == 0) return;
            proc.step();
            GlobalSummaryLog(proc.source(), QStringLiteral("Normalizing ") + QString::number(colNormalize->Count()) +
                                                QStringLiteral(" utterances which were downloaded prior to a timeout."));
            if (NormalizeDownloads(colNormalize).isEmpty()) return;
            for (const auto& record : colNormalize->NewEnum()) record->SetLastActionCompleted(qint16(m_nCurrentRequest - 1));
        };
        if (nProcessed <= 0) return normalize();
        const QString crlf = QStringLiteral("\r\n");
        GlobalSummaryLog(proc.source(), QStringLiteral("Request ") + m_sID + QStringLiteral(" timed out in the midst of ") +
                                            ActionDescription(m_eCurrentAction) + crlf + QStringLiteral("\t\t\t") +
                                            QString::number(nProcessed) +
                                            QStringLiteral(" were processed before the time out:") + crlf);
        // The first entries of the list are the dictations done; a record the list names but
        // the request does not hold ends the marking there, and the rest are sent again.
        for (qint16 i = 0; i < nProcessed; ++i) {
            proc.step();
            if (size_t(i) >= m_arrUtteranceInfo.size()) rt::raise(rt::err::SubscriptOutOfRange);
            const UtteranceInfo& entry = m_arrUtteranceInfo[size_t(i)];
            const QString key = QStringLiteral("U") + QString::number(entry.UtteranceID);
            const auto record = m_colUtterances ? m_colUtterances->Item(key, entry.DocumentVersion) : nullptr;
            if (!record) rt::raise(rt::err::ObjectNotSet);
            record->SetLastActionCompleted(nActionIndex);
            const QString error = record->ErrorString();
            if (error.isEmpty()) {
                record->SetStatusCode(lStatusCode);
                record->SetStatus(m_objStatusString->NewStatus(eStatChange, record->Status()));
                GlobalSummaryLog(proc.source(), QStringLiteral("\t") + key, false, false, false);
            } else {
                GlobalSummaryLog(proc.source(), QStringLiteral("\t") + key + QStringLiteral(" (Error: ") + error, false,
                                 false, false);
            }
            proc.step();
            if (!record->ConfigFile().isEmpty()) record->WriteObjectToConfigFile(record->ConfigFile());
            if (downloading) colNormalize->AddCompleteObject(record, record->ConfigFile());
        }
        normalize();
    });
}

}  // namespace ReqServer
