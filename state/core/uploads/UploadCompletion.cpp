// The end of an upload: a dictation the server took leaves the machine (its row reads
// "Uploaded", its files and cache entry go), one that may go later stays, and one the
// server refused for good is kept in UploadSaves.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "clientlib/ErrorTexts.h"
#include "shared/clientutil/ServerHolds.h"
#include "platform/forms/MousePointer.h"
#include "platform/win/Timers.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <utility>

namespace QNMTState {

using ReqServer::clsDatabaseRequest;

namespace {
// What the user does after an upload that may go later: the dictation stays checked out
// with its files; without a login, or once the session is ending, the next login sends it
// again, otherwise this session tries it again in `retrySeconds`.
QString whatToDoAfter(const QString& failure, qint32 retrySeconds, bool shuttingDown) {
    if (failure.contains(clientlib::kLoginText))
        return QStringLiteral("Please log in again. It will be uploaded again when you next log in.");
    if (shuttingDown) return QStringLiteral("It will be uploaded again when you next log in.");
    return QStringLiteral("Quillon MT will try to upload it again in %1 seconds.").arg(retrySeconds);
}
// A retry waits as long as the upload server waits before it sends a request again.
constexpr qint32 kDefaultUploadRetryMs = 10000;
}  // namespace

qint32 clsStateMain::UploadRetryMs() {
    const auto* server = Server(DBRQUEUE::qUploadPriority);
    return server && server->RetryTimerInterval() > 0 ? server->RetryTimerInterval() : kDefaultUploadRetryMs;
}

// The upload is posted again as the next login would post it; the user heard of the failure
// once, when it first came.
void clsStateMain::RetryUploadLater(const ReqServer::clsUtteranceObject& objUtterance) {
    const qint32 lUtteranceID = objUtterance.UtteranceID();
    win::ULONG_PTR& pending = m_uploadRetryTimers[lUtteranceID];
    if (pending) return;
    const QString key = objUtterance.ID(), version = objUtterance.DocumentVersion();
    pending = win::SetTimer(0, 0, win::UINT(UploadRetryMs()), [this, lUtteranceID, key, version](win::HWND, win::UINT,
                                                                                                  win::ULONG_PTR timer, win::DWORD) {
        win::KillTimer(0, timer);
        m_uploadRetryTimers[lUtteranceID] = 0;
        trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RetryUploadLater"));
        proc.topLevel([&] {
            const auto cached = m_bShutDownInProcess || !m_colDownloadedUtterances ? nullptr
                                                                                 : m_colDownloadedUtterances->Item(key, version);
            if (!cached) {
                // An ending session keeps the note that the user was told.
                if (!m_bShutDownInProcess) m_uploadRetryTimers.erase(lUtteranceID);
                return;
            }
            trace2(proc.source(), QStringLiteral("Uploading %1 again.").arg(lUtteranceID));
            auto collection = NewUtteranceCollection(DBRQUEUE::qUploadPriority);
            if (!collection) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
            collection->AddCompleteObject(cached, ConfigFileOf(lUtteranceID));
            UploadCollectionOfUtterances(collection, false, false, false, false, true);
        });
    });
}

void clsStateMain::CheckForUploadFailures() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CheckForUploadFailures"));
    proc.topLevel([&] {
        if (QDir(m_sDownloadPath).entryList({QStringLiteral("*.rdu")}, QDir::Files | QDir::Hidden).isEmpty()) return;
        trace2(proc.source(), QStringLiteral("Raising UploadFailure event."));
        UploadFailed.fire();
    });
}

QString clsStateMain::SavedInUploadSaves(const QString& sWhat) const {
    return QStringLiteral("\r\n\r\nA copy of ") + sWhat + QStringLiteral(" was saved in ") + m_sAppPath +
           QStringLiteral("/UploadSaves. Please contact your transcription administrator for more information.");
}

bool clsStateMain::bfnTryUploadAgainLater(const QString& sFailure, const QString& sUtteranceID) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.bfnTryUploadAgainLater"));
    return proc.topLevel([&] {
        const QString saved = SavedInUploadSaves(QStringLiteral("your dictation"));
        const QString upper = sFailure.toUpper();
        if (upper.contains(QLatin1String("CHECKED OUT"))) {
            // Who holds it, when the server said, tells the typist whom to ask.
            const QString holder = modQuillonClientUtils::sfnServerHoldsIn(sFailure);
            modAppTrace::MsgBox(QStringLiteral("Your last dictation (") + sUtteranceID +
                                    QStringLiteral(") was not uploaded because it was not checked out to you.") +
                                    (holder.isEmpty() ? QString() : QStringLiteral(" ") + holder) + saved,
                                4096);
            return false;
        }
        if (upper.contains(QLatin1String("DO NOT HAVE RIGHTS"))) {
            modAppTrace::MsgBox(QStringLiteral("Your last dictation (") + sUtteranceID +
                                    QStringLiteral(") was not uploaded because you no longer have rights to transcribe it.") + saved,
                                4096);
            return false;
        }
        return !upper.contains(QLatin1String("REDUNDANT CHECKIN OPERATION!"));
    });
}

void clsStateMain::ListViewUpload(std::shared_ptr<clsDatabaseRequest>& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ListViewUpload"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        CheckForUploadFailures();
        const auto utterances = objDatabaseRequest->Utterances();
        if (utterances) RefillAfterUploadOf(*utterances);
        if (!bfnUtterancesReturned(utterances, true)) return;
        const QString globalError = objDatabaseRequest->GlobalErrorMessage();
        for (const auto& record : utterances->NewEnum()) {
            proc.step();
            const QString id = QString::number(record->UtteranceID());
            if (record->ErrorString().isEmpty() && globalError.isEmpty()) {
                m_uploadRetryTimers.erase(record->UtteranceID());
                record->SetStatus(QStringLiteral("Uploaded"));
                trace2(proc.source(), QStringLiteral("Processing utterance: ") + id);
                proc.ignoring([&] {
                    const QString key = QStringLiteral("U") + id + QLatin1Char('.') + record->DocumentVersion();
                    if (QNGuiLoaded())
                        if (const auto row = m_frmWorkQueueList->RowText(key))
                            m_frmWorkQueueList->SetCellValue(*row, QStringLiteral("queueStatus"), QStringLiteral("Uploaded"),
                                                             record->DocumentVersion());
                    const auto cached = m_colDownloadedUtterances
                                            ? m_colDownloadedUtterances->Item(record->ID(), record->DocumentVersion())
                                            : nullptr;
                    if (cached) {
                        if (cached->DownloadTime().compare(record->DownloadTime(), Qt::CaseInsensitive) != 0) return;
                        if (!m_sCurrentlyEditedUtterance.isEmpty() &&
                            m_sCurrentlyEditedUtterance.toLongLong() == record->UtteranceID()) {
                            trace2(proc.source(), QStringLiteral("Upload completed, but they've reloaded the dictation.  "
                                                                 "UtteranceID = ") +
                                                      id);
                            return;
                        }
                    }
                    if (!record->LinkedDocumentID().isEmpty()) DeleteAllFilesForUtterance(record->LinkedDocumentID(), true);
                    DeleteAllFilesForUtterance(id, true);
                    RemoveFromDownloadedObjectList(record);
                });
                continue;
            }
            QString failure = globalError + record->ErrorString();
            trace2(proc.source(), QStringLiteral("Upload error: ") + record->ErrorString());
            if (bfnTryUploadAgainLater(failure, id)) {
                const bool told = m_uploadRetryTimers.count(record->UtteranceID()) > 0;
                // The session that is ending sends nothing again: the next login does.
                if (m_bShutDownInProcess)
                    m_uploadRetryTimers.try_emplace(record->UtteranceID(), 0);
                else if (!failure.contains(clientlib::kLoginText))
                    RetryUploadLater(*record);
                if (told) continue;
                const QString text = QStringLiteral("An error has occurred while attempting to upload dictation ") + id +
                                     QStringLiteral(".\r\n") + failure + QStringLiteral("  (Transcription remains in: ") +
                                     m_sDownloadPath + QStringLiteral(")\r\n") +
                                     whatToDoAfter(failure, UploadRetryMs() / 1000, m_bShutDownInProcess);
                // At the exit what it tells of is kept for the next login: left unanswered,
                // it goes after a while, and the exit and a next start wait no longer on it.
                modAppTrace::MsgBoxStandingAtMost(text, 4096, QStringLiteral("Quillon MT"), 3,
                                                  m_bShutDownInProcess ? ExitBoxStandsMs() : 0);
            } else {
                MoveDictationFiles(id, m_sDownloadPath, m_sUploadSavePath);
                failure += QStringLiteral("  (Transcription moved to: ") + m_sUploadSavePath + QStringLiteral(")\r\n");
                modAppTrace::GlobalErrorsLog(proc.source(), failure, 4, true, true);
            }
        }
        forms::restoreDefaultPointer();
    });
}

void clsStateMain::RefillAfterUploadOf(const ReqServer::clsUtterances& utterances) {
    for (const auto& record : utterances.NewEnum()) std::erase(m_refillAfterUploadOf, record->UtteranceID());
    if (m_refillAfterUploadOf.empty()) ReleaseHeldRefills();
}

}  // namespace QNMTState
