// The dictation list of an action: the request's dictations still to be processed by it,
// and in review mode a download cut to one dictation not on the machine yet.
#include "clsDatabaseRequest.h"

#include "shared/enums/RecordEnums.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

namespace ReqServer {

using modAppTrace::GlobalTrace;
using trace::Procedure;

bool clsDatabaseRequest::bfnUtteranceListNeeded(DBR_REQUEST_TYPE eAction) {
    switch (qint32(eAction)) {
    case 0: case 1: case 3: case 4: case 5: case 6: case 7: case 9: case 32: case 34: case 38: case 50: case 51: case 53:
        return true;
    default:
        return false;
    }
}

bool clsDatabaseRequest::bfnIsDownloadAction(DBR_REQUEST_TYPE eAction) {
    switch (qint32(eAction)) {
    case 1: case 2: case 3: case 9: case 34:
        return true;
    default:
        return false;
    }
}

// A dictation that failed an earlier action takes part in no later one, and one that
// finished this action before it was retried is not sent again.
bool clsDatabaseRequest::bfnEligible(const clsUtteranceObject& record) const {
    return record.ErrorString().isEmpty() && record.LastActionCompleted() < m_nCurrentRequest;
}

bool clsDatabaseRequest::AddUtteranceToList(const clsUtteranceObject& record, QString& listText) {
    if (!bfnEligible(record)) return false;
    const QString number = QString::number(record.UtteranceID());
    GlobalTrace(QStringLiteral("clsDataBaseRequest.AddUtteranceToList"), QStringLiteral("Adding utterance:") + number +
                                                                             QStringLiteral("With DocumentVersion") +
                                                                             record.DocumentVersion());
    UtteranceInfo entry;
    // The location the connection points to, whatever location the record names.
    entry.LocationID = m_objConnectionInfo ? m_objConnectionInfo->CurrentLocationID() : 0;
    entry.UtteranceID = record.UtteranceID();
    entry.LinkedDocumentID = record.LinkedDocumentID();
    entry.IsAddendum = record.IsAddendum();
    entry.DocumentVersion = record.DocumentVersion();
    m_arrUtteranceInfo.push_back(entry);
    if (!listText.isEmpty()) listText += QStringLiteral(", ");
    listText += number + QLatin1Char('(') + QString::number(record.locationID()) + QLatin1Char(')');
    return true;
}

qint32 clsDatabaseRequest::lfnEligibleSubmissions() const {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.lfnEligibleSubmissions"));
    if (!m_colUtterances) return 0;
    const auto records = m_colUtterances->NewEnum();
    qint32 eligible = 0;
    for (const auto& record : records) {
        const QString number = QString::number(record->UtteranceID());
        if (bfnEligible(*record)) {
            GlobalTrace(proc.source(), QStringLiteral("Utterance ") + number + QStringLiteral(" is eligible."));
            ++eligible;
        } else {
            GlobalTrace(proc.source(), QStringLiteral("Utterance ") + number + QStringLiteral(" Error String = ") +
                                           record->ErrorString() + QStringLiteral(".  LastActionCompleted = ") +
                                           QString::number(record->LastActionCompleted()) +
                                           QStringLiteral(".  CurrentAction = ") +
                                           QString::number(m_nCurrentRequest));
        }
    }
    GlobalTrace(proc.source(), QString::number(records.size()) + QStringLiteral(" total submissions. ") +
                                   QString::number(eligible) + QStringLiteral(" are eligible for further processing."));
    return eligible;
}

qint32 clsDatabaseRequest::lfnSetupUtteranceList() {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.lfnSetupUtteranceList"));
    MarkWorkKeptForOtherAddresses();
    const qint32 eligible = lfnEligibleSubmissions();
    if (eligible == 0) return 0;
    if (m_objWorkQueue && bfnIsDownloadAction(m_eCurrentAction) &&
        m_objWorkQueue->WorkQueueMode() == qint16(WorkQueueModeType::RDR) && !m_objWorkQueue->GridDownload()) {
        GlobalTrace(proc.source(), QStringLiteral("Calling lfnSetupRDRUttList"));
        return lfnSetupRDRUttList(m_objWorkQueue->NumToRetrieve());
    }
    m_arrUtteranceInfo.clear();
    QString text;
    for (const auto& record : m_colUtterances->NewEnum()) AddUtteranceToList(*record, text);
    GlobalTrace(proc.source(), QStringLiteral("Utterances: ") + text);
    return eligible;
}

qint32 clsDatabaseRequest::lfnSetupRDRUttList(qint16 asked) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.lfnSetupRDRUttList"));
    return proc.logged([&] {
        const qint32 count = m_colUtterances->Count();
        if (count < asked) {
            ReInitUtteranceCol(false);
            return 0;
        }
        if (count > 1) ReInitUtteranceCol(true);
        m_arrUtteranceInfo.clear();
        proc.step();
        const auto first = m_colUtterances->NewEnum().front();
        const QString number = QString::number(first->UtteranceID());
        GlobalTrace(proc.source(), QStringLiteral("Examining utterance ") + number);
        if (AlreadyDownloadedForRDR(number)) {
            GlobalTrace(proc.source(),
                        QStringLiteral("Utterance ") + number + QStringLiteral(" has already been downloaded.  Returning 0."));
            return 0;
        }
        QString scratch;
        if (!AddUtteranceToList(*first, scratch)) return 0;
        GlobalTrace(proc.source(), QStringLiteral("Added ") + number + QStringLiteral(" to list.  Returning 1."));
        return 1;
    });
}

bool clsDatabaseRequest::AlreadyDownloadedForRDR(const QString& utteranceID) const {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.AlreadyDownloadedForRDR"));
    return proc.logged([&] {
        proc.step();
        if (!m_objConnectionInfo) rt::raise(rt::err::ObjectNotSet);
        const QString root = m_objConnectionInfo->DownloadPath() + QStringLiteral("/Local_") + utteranceID;
        const bool downloaded = QFileInfo(root + QStringLiteral(".wav")).isFile() && QFileInfo(root + QStringLiteral(".hd3")).isFile();
        if (downloaded)
            GlobalTrace(proc.source(), QStringLiteral("Utterance ") + utteranceID + QStringLiteral(" already downloaded.  Ignoring."));
        return downloaded;
    });
}

void clsDatabaseRequest::ReInitUtteranceCol(bool keepLast) {
    Procedure proc(context(), QStringLiteral("clsDatabaseRequest.ReInitUtteranceCol"));
    proc.logged([&] {
        const auto records = m_colUtterances ? m_colUtterances->NewEnum() : std::vector<std::shared_ptr<clsUtteranceObject>>{};
        // The client's collection stays as it was; the request goes on with a new one.
        m_colUtterances = std::make_shared<clsUtterances>();
        if (!keepLast || records.empty()) {
            GlobalTrace(proc.source(), QStringLiteral("Reinitializing utterance collection to include 0 utterances"));
            return;
        }
        const auto& last = records.back();
        GlobalTrace(proc.source(), QStringLiteral("Reinitializing utterance collection to include only: ") +
                                       QString::number(last->UtteranceID()));
        proc.step();
        m_colUtterances->AddCompleteObject(last, last->ConfigFile());
        if (m_objWorkQueue) m_objWorkQueue->SetNumToRetrieve(1);
    });
}

}  // namespace ReqServer
