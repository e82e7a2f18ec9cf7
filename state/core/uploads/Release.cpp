// The release of downloads nobody worked on: at exit, and by the stale check for those held
// longer than allowed; the release's completion lists what the server released in
// ReleasedFiles.lst. What counts as worked on is UnsentWork's rule.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Dates.h"
#include "platform/runtime/Rounding.h"
#include "platform/win/PrivateFiles.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

#include <QFile>

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using ReqServer::clsUtteranceObject;

namespace {

// One name for the log lines of both the release and its helper AddUtteranceToReleaseList, so that
// they appear under the same source.
const QString kRelease = QStringLiteral("clsStateMain.ReleaseUntouchedDownloads");

QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Cuts off seconds and milliseconds, so ages are counted between clock minutes. From 10:00:59 to
// 10:02:01 counts as two minutes, although only 62 seconds have passed.
QDateTime toMinute(const QDateTime& time) {
    return QDateTime(time.date(), QTime(time.time().hour(), time.time().minute()));
}

}  // namespace

void clsStateMain::AddUtteranceToReleaseList(ReqServer::clsUtterances& colRelease,
                                             const std::shared_ptr<clsUtteranceObject>& objUtterance) {
    // A record that cannot be added is logged and left out, so the other dictations are still
    // released.
    try {
        colRelease.AddCompleteObject(objUtterance, ConfigFileOf(objUtterance->UtteranceID()));
    } catch (const rt::Error& error) {
        modAppTrace::GlobalErrorsLog(kRelease, QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description()), 2,
                                     true, true);
    }
}

// Chooses the dictations to give back and posts their unlock requests. The stale check takes
// unedited ones past the allowed age and sends them in a single request; the exit run also takes
// failed downloads and sends one request for each dictation. Files are not deleted here: that
// waits for the completion in RecordAllReleasedFiles, when the server's answer is known.
void clsStateMain::ReleaseUntouchedDownloads(bool bStaleCheck) {
    trace::Procedure proc(*m_context, kRelease);
    trace2(kRelease, QStringLiteral("Entering sub."));
    if (bStaleCheck) {
        // A stale check that starts while another is still running returns at once. The exit run
        // neither tests nor sets the flag.
        if (m_bReleaseUntouchedDownloadInProcess) return;
        m_bReleaseUntouchedDownloadInProcess = true;
    }
    // Clears the flag on every way out of the method, early returns and exceptions included. The
    // stale member keeps an exit run from clearing a flag that it did not set.
    struct EndOfStaleCheck {
        bool& flag;
        bool stale;
        ~EndOfStaleCheck() {
            if (stale) flag = false;
        }
    } end{m_bReleaseUntouchedDownloadInProcess, bStaleCheck};
    proc.topLevel([&] {
        proc.step();
        // Taken once, so that all records in this pass are measured against the same moment.
        const QDateTime reference = rt::Now();
        double allowedHours = 0;
        if (bStaleCheck) {
            allowedHours = m_objOptions ? m_objOptions->AllowedDownloadHours() : 0;
            trace2(kRelease, QStringLiteral("Stale Check: dictations removed after ") + QString::number(allowedHours) +
                                 QStringLiteral(" hours."));
        }
        if (!m_colDownloadedUtterances || bfnHasSpecialLoginPrivileges()) return;
        proc.step();
        auto release = NewUtteranceCollection(DBRQUEUE::qNormal);
        if (!release) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        // Outside transcription every download goes at exit, but work not yet sent only when
        // the user said to drop it (WarnAboutUnfinishedDocs).
        const bool releaseEdited = WorkQueueMode() == WorkQueueModeType::Normal
                                       ? m_objOptions && m_objOptions->ReleaseEditedDownloadsOnExit()
                                       : m_bDropUnsentWorkAtExit;
        for (const auto& record : m_colDownloadedUtterances->NewEnum()) {
            proc.step();
            // An upload still pending needs its lock, so such a record is passed over in both
            // kinds of run.
            if (record->UploadPending()) continue;
            const QString id = QString::number(record->UtteranceID());
            const bool edited = bfnHasUnsentWork(*record);
            if (!bStaleCheck) {
                // At exit, age plays no part: an untouched dictation goes in any case, one with
                // unsent work only when releaseEdited allows it.
                if (releaseEdited || !edited) AddUtteranceToReleaseList(*release, record);
                continue;
            }
            if (WorkQueueMode() == WorkQueueModeType::PendingListReview) continue;
            // The hours may have a fraction: 2.5 hours give 150 minutes. Halves go to the even
            // number, so 0.375 hours, or 22.5 minutes, become 22.
            const double minutes = rt::roundHalfEven(allowedHours * 60);
            // The limit must fit a signed 16-bit number: 546 hours give 32760 minutes and pass,
            // 547 give 32820 and raise an overflow, which ends the pass before anything is posted.
            if (minutes > 32767 || minutes < -32768) rt::raise(rt::err::Overflow);
            const auto downloaded = rt::parseDate(record->DownloadTime());
            // Without a readable download time no age can be told. The record is stamped with the
            // present time and kept, so its allowance starts to run from now.
            if (!downloaded) {
                record->SetDownloadTime(rt::CStr(reference));
                continue;
            }
            // An edited document is the user's work: the stale check never takes it away.
            if (edited) continue;
            // Reaching the limit is enough. With two hours allowed, a dictation downloaded at
            // 08:00 is kept at 09:59 and released at 10:00. A download time in the future gives a
            // negative age and is kept.
            if (toMinute(*downloaded).secsTo(toMinute(reference)) / 60 < qint64(minutes)) continue;
            // The dictation open in the editor is kept even if nothing in it has been changed yet.
            if (m_sCurrentlyEditedUtterance.compare(id, Qt::CaseInsensitive) == 0) continue;
            proc.ignoring([&] {
                trace2(kRelease, QStringLiteral("Releasing stale dictation ") + id + QStringLiteral(". Originally downloaded at: ") +
                                     record->DownloadTime());
                MarkListViewItemStatus(*record, QStringLiteral("Time expired: dictation released."));
                AddUtteranceToReleaseList(*release, record);
            });
        }
        proc.step();
        // The records leave the cache in a loop of their own, so the collection is not changed
        // while the loop above walks it. Once out, they are not picked again by the next stale
        // check, even if the server has not answered yet.
        for (const auto& record : release->NewEnum())
            if (m_colDownloadedUtterances->UtterancePresent(record->ID(), record->DocumentVersion()))
                m_colDownloadedUtterances->Remove(record->ID(), record->DocumentVersion());
        // A download that failed may still be locked at the server, so the exit releases these as
        // well. The stale check leaves them alone.
        if (!bStaleCheck && m_colFailedDownloads) {
            trace2(kRelease, QStringLiteral("m_colFailedDownloads is not nothing"));
            for (const auto& record : m_colFailedDownloads->NewEnum()) {
                const QString id = QString::number(record->UtteranceID());
                if (m_releasedFailedDownloads.contains(ReleaseKey(*record))) {
                    trace2(kRelease, id + QStringLiteral(" was released when its download failed."));
                    continue;
                }
                // The records being released have already been taken out of the cache above, so a
                // match here is a dictation that is meant to stay with the user.
                if (m_colDownloadedUtterances->bfnMatches(record->UtteranceID(), record->locationID(), record->DocumentVersion())) {
                    trace2(kRelease, QStringLiteral("Utterance ") + id +
                                         QStringLiteral(" was in the failed downloads list, but apparently then was successfully downloaded."));
                    continue;
                }
                trace2(kRelease, id + QStringLiteral(" was not downloaded successfully"));
                // RecordAllReleasedFiles reads a non-empty error string as a failed unlock, so the
                // old download error must not travel with the release.
                record->SetErrorString(QString());
                try {
                    release->AddCompleteObject(record, ConfigFileOf(record->UtteranceID()));
                } catch (const rt::Error&) {
                }
                trace2(kRelease, QStringLiteral("Added to colUtterances to process later"));
            }
        }
        if (release->Count() == 0) return;
        proc.step();
        trace2(kRelease, QStringLiteral("We have utterances to unlock"));
        QString ids;
        for (const auto& record : release->NewEnum()) {
            ids += QStringLiteral("\r\n%1").arg(record->UtteranceID());
            trace2(kRelease, QStringLiteral("Unlocking:%1").arg(record->UtteranceID()));
        }
        trace2(kRelease, QStringLiteral("Releasing %1 dictations. StaleCheck = ").arg(release->Count()) + trueFalse(bStaleCheck) +
                             QStringLiteral("\r\n") + ids);
        if (bStaleCheck) {
            auto spec = UnlockRequest(DBRQUEUE::qNormal, release);
            PostDBR(spec, QNC_COMPLETION_ACTION::CA_RELEASE_STALE_DOWNLOADS, DBRQUEUE::qNormal);
            trace2(kRelease, QStringLiteral("PostDBR objRequestSpec, CA_RELEASE_STALE_DOWNLOADS"));
            return;
        }
        // At the exit each dictation goes in a request of its own: one the server fails
        // leaves no other locked. Their completions list the released ones together.
        QFile::remove(releasedFilesList());
        // The completions at exit add to ReleasedFiles.lst rather than start it anew, which is why
        // the old list is removed before the first of these requests is posted.
        for (const auto& record : release->NewEnum()) {
            auto single = NewUtteranceCollection(DBRQUEUE::qNormal);
            if (!single) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
            AddUtteranceToReleaseList(*single, record);
            auto spec = UnlockRequest(DBRQUEUE::qNormal, single);
            PostDBR(spec, QNC_COMPLETION_ACTION::CA_RELEASEDOWNLOADS, DBRQUEUE::qNormal);
        }
        trace2(kRelease, QStringLiteral("PostDBR objRequestSpec, CA_RELEASEDOWNLOADS"));
    });
}

// Only what the server released goes: a dictation still locked keeps its files, and the
// edited document of a released one is kept in WordDocSave.
void clsStateMain::DeleteReleasedDictationFiles(const clsUtteranceObject& objUtterance) {
    // The lines are traced under the name of RecordAllReleasedFiles, the completion that calls
    // this for each released dictation.
    const QString source = QStringLiteral("clsStateMain.RecordAllReleasedFiles");
    const QString linked = objUtterance.LinkedDocumentID();
    // A linked document has files under its own number; they get the same two calls as the
    // dictation's own files below.
    if (!linked.isEmpty()) {
        trace2(source, QStringLiteral("Handling dictation:") + linked);
        DeleteAllFilesForUtterance(linked, false, false, true);
        DeleteAllFilesForUtterance(linked, false, true);
    }
    const QString id = QString::number(objUtterance.UtteranceID());
    DeleteAllFilesForUtterance(id, false, false, true);
    DeleteAllFilesForUtterance(id, false, true);
}

int clsStateMain::ExitBoxStandsMs() {
    return modAppTrace::LabTestMs(QStringLiteral("QuillonClientOptions"), QStringLiteral("ExitBoxStandsMs"), kExitBoxStandsMs);
}

void clsStateMain::TellLocksLeftAtExit() {
    if (m_locksLeftAtExit.isEmpty()) return;
    // The list is emptied before the box is shown, so another call while the box stands finds
    // nothing and does not show the same locks twice.
    const QStringList left = std::exchange(m_locksLeftAtExit, {});
    modAppTrace::MsgBoxStandingAtMost(left.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nWhat this computer holds of ") +
                                          (left.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")) +
                                          QStringLiteral(" is kept for your next login."),
                                      4096, QStringLiteral("Quillon MT Warning"), 3, ExitBoxStandsMs());
}

QString clsStateMain::releasedFilesList() const { return m_sAppPath + QStringLiteral("/ReleasedFiles.lst"); }

// Completes both kinds of release. For each dictation the server let go, its number is listed, its
// record leaves the cache and, where removeFiles says so, its files are deleted. One that failed
// keeps all of these, and at exit it is also noted for TellLocksLeftAtExit.
void clsStateMain::RecordAllReleasedFiles(std::shared_ptr<clsDatabaseRequest>& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RecordAllReleasedFiles"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        const QString listFile = releasedFilesList();
        // Both conditions are needed: the session is shutting down and the request is one of those
        // posted singly at exit.
        const bool atExit = m_bShutDownInProcess && objDatabaseRequest->CompletionAction() == QNC_COMPLETION_ACTION::CA_RELEASEDOWNLOADS;
        // Any other release arrives as one request with all its dictations, so its list starts
        // empty.
        if (!atExit) QFile::remove(listFile);
        const auto utterances = objDatabaseRequest->Utterances();
        if (!bfnUtterancesReturned(utterances, true)) return;
        // A global error concerns the request as a whole: none of its dictations counts as
        // released, even if its own error string is empty.
        const bool failedWhole = !objDatabaseRequest->GlobalErrorMessage().isEmpty();
        const WorkQueueModeType mode = WorkQueueMode();
        // In these two modes the files go without the option being set; in the others the option
        // decides.
        const bool removeFiles = (m_objOptions && m_objOptions->RemoveUntouchedDownloads()) ||
                                 mode == WorkQueueModeType::PendingListReview || mode == WorkQueueModeType::RDR;
        QByteArray lines;
        for (const auto& record : utterances->NewEnum()) {
            proc.step();
            trace2(proc.source(), QStringLiteral("Handling dictation: %1").arg(record->UtteranceID()));
            const bool released = !failedWhole && record->ErrorString().isEmpty();
            if (!released) {
                trace2(proc.source(), QStringLiteral("Unlock error: ") + record->ErrorString());
                // Nothing is tried after the exit: the lock is named for whoever frees it, and
                // its files stay, as the server still holds the dictation for her.
                if (atExit) {
                    const QString left = QStringLiteral("Dictation %1 could not be released at the server and stays "
                                                        "locked to %2: ")
                                             .arg(record->UtteranceID())
                                             .arg(m_sTranscriptionist) +
                                         (failedWhole ? objDatabaseRequest->GlobalErrorMessage() : record->ErrorString());
                    modAppTrace::GlobalErrorsLog(proc.source(), left, 2);
                    m_locksLeftAtExit << left;
                }
                continue;
            }
            lines += QByteArray::number(record->UtteranceID()) + "\r\n";
            if (!(m_objOptions && m_objOptions->RemoveUntouchedDownloads())) record->ClearErrors();
            // A dictation released before its files ever came (a check-out the exit ended) has
            // no record in the cache to remove.
            if (m_colDownloadedUtterances &&
                m_colDownloadedUtterances->UtterancePresent(QStringLiteral("U%1").arg(record->UtteranceID()), record->DocumentVersion()))
                RemoveFromDownloadedObjectList(record);
            if (removeFiles) DeleteReleasedDictationFiles(*record);
        }
        proc.step();
        // At exit each completion brings one dictation, so what is already in the file is put in
        // front of the new line. After releases of 101 and 102, the completion for 103 writes all
        // three numbers back in that order.
        if (atExit && !lines.isEmpty()) {
            QFile earlier(listFile);
            if (earlier.open(QIODevice::ReadOnly)) lines.prepend(earlier.readAll());
        }
        // The file is replaced as a whole, so a reader finds either the earlier list or the new
        // one. With nothing released, no file is written.
        if (!lines.isEmpty() && !win::replaceFileAtomically(listFile, lines))
            rt::raise(75, QStringLiteral("Path/File access error: ") + listFile);
    });
}

}  // namespace QNMTState
