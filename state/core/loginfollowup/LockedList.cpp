// The server's list of dictations locked to the user, and the relock of downloaded
// dictations the server has released: as many as the cache has room for, the earliest
// downloaded first; the others are given up, their edited documents kept aside.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/clientutil/xmlParser.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

#include <QFile>

#include <optional>

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using ReqServer::clsUtteranceObject;
using ReqServer::clsUtterances;

namespace {

// A whole number of the reply as it stands, or nothing: "1.5", "" or a value past 32 bits is
// no identifier or location.
std::optional<qint32> wholeNumber(const QString& text) {
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

}  // namespace

// An entry the session cannot read is left out, and the user told which and why: the
// entries after it are still read, so one bad entry strands no other locked dictation.
void clsStateMain::SetupLockedListCollection(const std::shared_ptr<clsUtterances>& colLockedList,
                                             const QString& sXMLResponse) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.SetupLockedListCollection"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        trace2(proc.source(), QStringLiteral("Before parsing first InfoResponse element."));
        xmlParser parser;
        QStringList unread;
        for (qint16 i = 1;; ++i) {
            const QString response = parser.Parse(sXMLResponse, QStringLiteral("InfoResponse"), i, QString());
            if (response.isEmpty()) break;
            trace2(proc.source(), QStringLiteral("InfoResponse element %1: ").arg(i) + response);
            for (qint16 j = 1;; ++j) {
                const QString utterance = parser.Parse(response, QStringLiteral("Utterance"), j, QString());
                if (utterance.isEmpty()) break;
                trace2(proc.source(), QStringLiteral("Utterance element %1: ").arg(j) + utterance);
                proc.step();
                const QString idText = parser.Parse(utterance, QStringLiteral("utteranceID"), 1, QString());
                const QString locationText = parser.Parse(utterance, QStringLiteral("locationID"), 1, QString());
                const auto id = wholeNumber(idText), location = wholeNumber(locationText);
                if (!id || !location) {
                    unread << QStringLiteral("Dictation \"%1\": its %2 \"%3\" is not a whole number.")
                                  .arg(idText, id ? QStringLiteral("location") : QStringLiteral("identifier"),
                                       id ? locationText : idText);
                    continue;
                }
                QString version = parser.Parse(utterance, QStringLiteral("documentVersion"), 1, QString());
                if (version.isEmpty()) version = QStringLiteral("0");
                const auto record = colLockedList->Add(*id, *location, QString(), QString(), version);
                record->SetMachineID(parser.Parse(utterance, QStringLiteral("clientMachine"), 1, QString()));
            }
        }
        if (unread.isEmpty()) return;
        const QString message = QStringLiteral("The server's list of the dictations locked to you has entries Quillon MT "
                                               "cannot read.  They are left out of this session:\r\n\r\n") +
                                unread.join(QStringLiteral("\r\n"));
        modAppTrace::GlobalErrorsLog(proc.source(), message);
        modAppTrace::MsgBox(message, 4096, QStringLiteral("Quillon MT Warning"));
    });
}

bool clsStateMain::bfnRelockReleasedDictations(const std::shared_ptr<clsUtterances>& colRelockCandidates) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RelockReleasedDictations"));
    const QString source = QStringLiteral("clsStateMain.bfnRelockReleasedDictations");
    return proc.topLevel([&] {
        const qint32 stayLocked = nfnNumFilesInCache().toInt() - colRelockCandidates->Count();
        qint32 toRelock = m_nCacheSize - stayLocked;
        if (toRelock < 0) {
            modAppTrace::GlobalErrorsLog(source, QStringLiteral("Transcriptionist ") + m_sTranscriptionist +
                                                     QStringLiteral(" has %1 dictations locked on starting up Quillon.  The "
                                                                    "cache size for this user is: ")
                                                         .arg(stayLocked) +
                                                     option(15));
            toRelock = 0;
        }
        if (toRelock == 0) {
            if (bfnHasSpecialLoginPrivileges()) return false;
            modAppTrace::GlobalSummaryLog(source, QStringLiteral("No dictations need to be relocked, because the download "
                                                                 "cache is full."));
            for (const auto& candidate : colRelockCandidates->NewEnum()) RemoveRelockCandidate(candidate);
            return false;
        }
        proc.step();
        const auto colRelockFinal = NewUtteranceCollection(DBRQUEUE::qNormal);
        for (qint32 n = 0; n < toRelock; ++n) {
            const auto candidate = objfnEarliestDownloadInCollection(colRelockCandidates);
            if (!candidate) break;
            const QString id = QString::number(candidate->UtteranceID());
            if (colRelockFinal->bfnMatches(candidate->UtteranceID(), candidate->locationID(), candidate->DocumentVersion())) {
                modAppTrace::GlobalErrorsLog(source, QStringLiteral("Unexpected error adding utterance ") + id +
                                                         QStringLiteral(" to colRelockFinal."));
            } else {
                try {
                    colRelockFinal->AddCompleteObject(candidate, m_sDownloadPath + QLatin1Char('/') +
                                                                     modQuillonClientUtils::sfnFileNameFromUtterance(id) +
                                                                     QStringLiteral(".cfg"));
                } catch (const rt::Error&) {
                    modAppTrace::GlobalErrorsLog(source, QStringLiteral("Utterance ") + id +
                                                             QStringLiteral(" was already in colRelockFinal. Not added."));
                }
            }
            try {
                colRelockCandidates->Remove(QStringLiteral("U") + id, candidate->DocumentVersion());
            } catch (const rt::Error& error) {
                modAppTrace::GlobalErrorsLog(source, QStringLiteral("Unexpected error removing utterance ") + id +
                                                         QStringLiteral(" from colRelockCandidates.\r\nError %1: ")
                                                             .arg(error.number()) +
                                                         error.description());
                break;  // a candidate that cannot be taken out would be chosen again
            }
        }
        proc.step();
        for (const auto& candidate : colRelockCandidates->NewEnum()) RemoveRelockCandidate(candidate);
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_CHECKOUT)});
        auto workQueue = NewWorkQueue(DBRQUEUE::qNormal);
        workQueue->SetWorkQueueMode(qint16(SourceControlWorkQueueMode()));
        spec->SetWorkQueue(workQueue);
        spec->SetUtterances(colRelockFinal);
        spec->SetShowProgress(false);
        spec->SetLocation(CurrentLocation());
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_RELOCK, DBRQUEUE::qNormal);
        return true;
    });
}

std::shared_ptr<clsUtteranceObject> clsStateMain::objfnEarliestDownloadInCollection(const std::shared_ptr<clsUtterances>& col) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.objfnEarliestDownloadInCollection"));
    std::shared_ptr<clsUtteranceObject> earliest;
    proc.topLevel([&] {
        QDateTime earliestTime;
        for (const auto& record : col->NewEnum()) {
            if (record->DownloadTime().isEmpty()) {
                record->SetDownloadTime(rt::CStr(rt::now()));
                modAppTrace::GlobalErrorsLog(QStringLiteral("clsStateMain.objfnEarliestDownloadInCollection"),
                                             QStringLiteral("Utterance %1 did not have a download time.").arg(record->UtteranceID()),
                                             4);
            }
            proc.step();
            const QDateTime time = rt::CDate(record->DownloadTime());
            const bool earlier = !earliest || time < earliestTime ||
                                 (time == earliestTime && record->Priority().compare(earliest->Priority(), Qt::CaseInsensitive) < 0);
            if (earlier) {
                earliest = record;
                earliestTime = time;
            }
        }
    });
    return earliest;
}

// A given-up dictation is already unlocked on the server. Its edited document is the
// transcriptionist's work: the whole set is kept in DownloadSaves, never deleted.
void clsStateMain::RemoveRelockCandidate(const std::shared_ptr<clsUtteranceObject>& objUtterance) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RemoveRelockCandidate"));
    proc.topLevel([&] {
        const auto& ops = m_parts.followUp;
        const QString id = QString::number(objUtterance->UtteranceID());
        const QString root = m_sDownloadPath + QLatin1Char('/') + modQuillonClientUtils::sfnFileNameFromUtterance(id);
        RemoveFromDownloadedObjectList(objUtterance);
        proc.step();
        if (QFile::exists(root + QStringLiteral(".doc"))) {
            trace2(proc.source(), QStringLiteral("Keeping the edited document of ") + id + QStringLiteral(" in DownloadSaves"));
        } else {
            DeleteAllFilesForUtterance(id);
        }
        MoveDictationFiles(id, m_sDownloadPath, m_sDownloadSavePath);
        if (!objUtterance->ListViewKey().isEmpty() && ops.RemoveWorkQueueRow)
            ops.RemoveWorkQueueRow(objUtterance->ListViewKey());
    });
}

void clsStateMain::HandleResultsOfRelock(clsDatabaseRequest& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.HandleResultsOfRelock"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        const auto utterances = objDatabaseRequest.Utterances();
        if (bfnUtterancesReturned(utterances, false)) {
            const bool bAllFailed = !objDatabaseRequest.GlobalErrorMessage().isEmpty();
            const auto& ops = m_parts.followUp;
            const bool bSpecial = bfnHasSpecialLoginPrivileges();
            for (const auto& record : utterances->NewEnum()) {
                if (!bAllFailed && record->ErrorString().isEmpty()) {
                    trace2(proc.source(), QStringLiteral("Successfully relocked: U%1. Now updating structures.").arg(record->UtteranceID()));
                    record->ClearErrors();
                    auto relocked = record;
                    AddToDownloadedObjectList(relocked);
                    if (!record->ListViewKey().isEmpty() && ops.SetWorkQueueStatusCell)
                        ops.SetWorkQueueStatusCell(record);
                } else if (!bSpecial) {
                    RemoveRelockCandidate(record);
                    trace2(proc.source(), QStringLiteral("Relock error: ") + record->ErrorString());
                }
            }
        }
    });
    // The start-up finishes whatever happened above: the editor is never left waiting.
    ExposeWord();
}

}  // namespace QNMTState
