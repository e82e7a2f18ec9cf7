// The user's work on a downloaded dictation that the server does not have yet, and the exit's
// warning that names it. The exit's release, the stale check and the warning all ask the one
// rule here, so what the warning names is what the release keeps.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/reviewgrid/ReviewGridFiles.h"
#include "platform/win/Files.h"
#include "platform/word/rtf/Rtf.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace QNMTState {

using ReqServer::clsUtteranceObject;

namespace {

constexpr qint32 kOkSystemModal = 4096, kYesNoSystemModal = 4100, kAnswerNo = 7;

// The grids name who entered a row or gave a score by the login or, in the version 10 grids,
// by the name the login answer gave.
bool IsUser(const QString& name, const QString& login, const QString& fullName) {
    return name.compare(login, Qt::CaseInsensitive) == 0 || (!fullName.isEmpty() && name == fullName);
}

// A grade or comment the user made, changed or removed in a review, or the score she revised.
// The grades as the download brought them tell: hers already sent come back with her name,
// and her edit of another reviewer's row leaves that reviewer's name on it. Without that copy
// the rows she entered are hers. A file that cannot be read is kept as if it held some.
bool HasOwnGrades(const QString& root, const QString& login, const QString& fullName) {
    const QString grading = root + modQuillonClientUtils::QAGFileExtension;
    const QString downloaded = win::findFileIgnoringCase(root + modQuillonClientUtils::DownloadedGradesExtension);
    try {
        const QList<reviewgrid::ReviewRow> rows = reviewgrid::ReadRows(grading, reviewgrid::GridKind::MTReview);
        const bool ownRows = downloaded.isEmpty()
                                 ? std::any_of(rows.begin(), rows.end(),
                                               [&](const reviewgrid::ReviewRow& row) { return IsUser(row.reviewer, login, fullName); })
                                 : rows != reviewgrid::ReadRows(downloaded, reviewgrid::GridKind::MTReview);
        return ownRows || IsUser(reviewgrid::ReadScoreReviewer(grading), login, fullName);
    } catch (const rt::Error&) {
        return true;
    }
}

// A reason the user added, resolved, opened again or changed: the reasons differ from those
// the download brought. Who entered one tells nothing, as the server sends hers back once
// she has sent them. A file that cannot be read is kept as if it held some.
bool HasOwnReasons(const QString& root) {
    const QString reasons = win::findFileIgnoringCase(root + QStringLiteral(".pr"));
    if (reasons.isEmpty()) return false;
    try {
        return reviewgrid::ReadRows(reasons, reviewgrid::GridKind::PendingReason) !=
               reviewgrid::ReadRows(win::findFileIgnoringCase(root + modQuillonClientUtils::DownloadedPendingReasonsExtension),
                                    reviewgrid::GridKind::PendingReason);
    } catch (const rt::Error&) {
        return true;
    }
}

// An edit the user made to a review's text: the editor tracks a reviewer's edits as
// revisions under her login, beside the transcriptionist's from the download. The editor
// re-saves the document when it opens it, so only the revisions' authors tell, less those of
// hers the download brought (sent in an earlier session). A document that cannot be read is
// kept as if it held some.
std::vector<word::RevisionSpan> OwnRevisions(const QString& document, const QString& login, const QString& fullName) {
    QFile file(document);
    if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::PathFileAccessError, document);
    word::Story story;
    word::rtf::read(file.readAll(), story);
    std::vector<word::RevisionSpan> revisions = story.revisions(0, story.length());
    std::erase_if(revisions, [&](const word::RevisionSpan& revision) { return !IsUser(revision.mark.author, login, fullName); });
    return revisions;
}

bool HasOwnRevisions(const QString& root, const QString& login, const QString& fullName) {
    const QString document = win::findFileIgnoringCase(root + QStringLiteral(".doc"));
    if (document.isEmpty()) return false;
    const QString downloaded = win::findFileIgnoringCase(root + modQuillonClientUtils::DownloadedDocumentExtension);
    try {
        const std::vector<word::RevisionSpan> own = OwnRevisions(document, login, fullName);
        if (downloaded.isEmpty()) return !own.empty();
        const std::vector<word::RevisionSpan> sent = OwnRevisions(downloaded, login, fullName);
        const auto kept = [](const word::RevisionSpan& a, const word::RevisionSpan& b) {
            return a.start == b.start && a.end == b.end && a.mark.type == b.mark.type && a.mark.author == b.mark.author;
        };
        return !std::equal(own.begin(), own.end(), sent.begin(), sent.end(), kept);
    } catch (const rt::Error&) {
        return true;
    }
}

}  // namespace

// A transcriptionist's work is the document file: typed text, a changed header, a created
// dictation (the editor removes the file of one only opened). A review's document comes
// with the download, so a review's work is in its grades, its pending reasons and her own
// revisions of the text. An upload
// under way is sent again by the next login, not lost.
bool clsStateMain::bfnHasUnsentWork(const clsUtteranceObject& objUtterance) const {
    if (objUtterance.UploadPending()) return false;
    const QString root = sfnFileRootFromUtteranceID(QString::number(objUtterance.UtteranceID()));
    if (WorkQueueMode() == WorkQueueModeType::Normal) return QFileInfo::exists(root + QStringLiteral(".doc"));
    return HasOwnGrades(root, m_sTranscriptionist, m_sTranscriptionistName) ||
           HasOwnReasons(root) || HasOwnRevisions(root, m_sTranscriptionist, m_sTranscriptionistName);
}

// In transcription the edited dictations stay locked and the box only tells; outside it the
// exit releases every download, so the box asks first and keeps the work unless told "No".
void clsStateMain::WarnAboutUnfinishedDocs() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.WarnAboutUnfinishedDocs"));
    proc.topLevel([&] {
        m_bDropUnsentWorkAtExit = false;
        if (!m_colDownloadedUtterances || bfnHasSpecialLoginPrivileges()) return;
        const QString named = QStringLiteral("The dictations below have been partially edited but not uploaded.  ");
        QString message = named + QStringLiteral("They will remain locked to you, ") + m_sTranscriptionist + QStringLiteral(":\r\n");
        trace2(proc.source(), QStringLiteral("sDictations Initialized to: ") + message);
        const auto status = Server(DBRQUEUE::qNormal) ? Server(DBRQUEUE::qNormal)->NewStatusStringObject() : nullptr;
        QString locked, unlocked;
        for (const auto& record : m_colDownloadedUtterances->NewEnum()) {
            const QString id = QString::number(record->UtteranceID());
            trace2(proc.source(), QStringLiteral("Examining utterance: ") + id);
            if (!bfnHasUnsentWork(*record)) {
                trace2(proc.source(), QStringLiteral("Utterance ") + id + QStringLiteral(" has no work to send."));
                continue;
            }
            const QString line = QStringLiteral("\r\n") + id + QStringLiteral(" downloaded: ") + record->DownloadTime() +
                                 QStringLiteral("  (") + record->Worktype() + QStringLiteral(":  ") + record->SpeakerName() +
                                 QStringLiteral(")");
            (status && status->CheckedOut(record->Status()) ? locked : unlocked) += line;
            trace2(proc.source(), QStringLiteral("sDictations after ") + id + QStringLiteral(": \r\n") + message + locked);
        }
        if (locked.isEmpty() && unlocked.isEmpty()) {
            trace2(proc.source(), QStringLiteral("No unfinished dictations."));
            return;
        }
        message = locked.isEmpty() ? QString() : message + locked;
        // Downloaded without their lock: kept here, and locked again at the next login if
        // nobody took them meanwhile.
        if (!unlocked.isEmpty())
            message += (message.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) + named +
                       QStringLiteral("They are kept on this computer but are not locked to you, ") + m_sTranscriptionist +
                       QStringLiteral(": another user may take them.\r\n") + unlocked;
        trace2(proc.source(), QStringLiteral("bUnfinishedDocsExist. sDictations = \r\n") + message);
        if (WorkQueueMode() == WorkQueueModeType::Normal) {
            modAppTrace::MsgBox(message, kOkSystemModal, QStringLiteral("Quillon MT Warning"));
            return;
        }
        message += QStringLiteral("\r\n\r\nKeep them for your next login?  \"No\" releases them now, and their grades, "
                                  "comments and edits are lost.");
        m_bDropUnsentWorkAtExit =
            modAppTrace::MsgBox(message, kYesNoSystemModal, QStringLiteral("Quillon MT Warning")) == kAnswerNo;
        trace2(proc.source(), m_bDropUnsentWorkAtExit ? QStringLiteral("The user drops the unsent work.")
                                                      : QStringLiteral("The user keeps the unsent work."));
    });
}

void clsStateMain::WarnAboutWorkKeptForOtherServers() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.WarnAboutWorkKeptForOtherServers"));
    proc.logged([&] {
        if (m_keptForOtherServers.empty()) return;
        QStringList kept;
        for (const auto& [id, url] : m_keptForOtherServers) kept << id + QStringLiteral("  (") + url + QLatin1Char(')');
        const QString message =
            QStringLiteral("The dictations below were downloaded from another server address and are kept on this computer, in ") +
            m_sDownloadPath + QStringLiteral(", with your work on them.  They remain locked to you, ") + m_sTranscriptionist +
            QStringLiteral(", on that server:\r\n\r\n") + kept.join(QStringLiteral("\r\n")) +
            QStringLiteral("\r\n\r\nLog in to that address to finish and upload them; this login does not show them.");
        modAppTrace::GlobalSummaryLog(proc.source(), message);
        modAppTrace::MsgBox(message, kOkSystemModal, QStringLiteral("Quillon MT Warning"));
    });
}

}  // namespace QNMTState
