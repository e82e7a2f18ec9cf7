// Upload of a finished dictation: one request on the upload queue that uploads its files,
// in graded review its QA grades, and checks it in.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Convert.h"
#include "platform/win/KernelObjects.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"
#include "state/HoldNote/clsHoldNote.h"
#include "requestserver/dispatch/clsDatabaseRequest.h"
#include "requestserver/host/clsDatabaseRequests.h"
#include "requestserver/record/clsStatusString.h"
#include "requestserver/record/clsUtterances.h"


namespace QNMTState {

using ReqServer::clsUtteranceObject;

namespace {

// Both ways a missing record is reported use this sentence: the log entry in UploadSingleFile when
// the search raises an error, and the box of ShowNotInDownloadCache when it finds nothing.
QString notInCollection(const QString& sFileName) {
    return QStringLiteral("Internal error: unable to upload ") + sFileName +
           QStringLiteral(". It isn't in the collection of downloaded files.");
}

// "0" when the record file names none or cannot be read.
QString documentVersion(const QString& utteranceID) {
    const QString version = modQuillonClientUtils::GetDocVersionFromConfigFile(utteranceID);
    return version.isEmpty() ? QStringLiteral("0") : version;
}

}  // namespace

// Cuts the last four characters, so it expects a dot and a three-letter extension, then keeps what
// follows the last underscore. "12_345.doc" becomes "12_345" and then "345"; "345.doc" has no
// underscore and gives "345".
QString clsStateMain::sfnUtteranceFromFileName(const QString& sFileName) {
    const QString root = sFileName.left(sFileName.size() - 4);
    const qint32 underscore = qint32(root.lastIndexOf(QLatin1Char('_')));
    return underscore < 0 ? root : root.mid(underscore + 1);
}

// Collects IDs from two places: the retry timers, whose IDs are returned in every case, and the
// requests still on the upload queue, whose IDs are added once one of those requests has been
// retried. Without a server or a queue, the timers' IDs are the whole answer.
QStringList clsStateMain::WaitingUploads() const {
    // A check-in the server refused or did not answer waits for its retry in this session.
    QStringList retried;
    // An entry can remain in the map with a null timer; it is not waiting for a retry and is
    // passed over.
    for (const auto& [id, timer] : m_uploadRetryTimers)
        if (timer) retried << QString::number(id);
    const auto* server = Server(DBRQUEUE::qUploadPriority);
    const auto queue = server ? server->DatabaseRequests() : nullptr;
    if (!queue) return retried;
    QStringList queued;
    bool failedOnTheWire = false;
    for (const auto& request : queue->NewEnum()) {
        // Unlocks are posted to this queue too, under other completion actions, and must not be
        // reported as waiting uploads.
        if (request->CompletionAction() != QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD || !request->Utterances()) continue;
        // One retried request is enough for the whole queue. With request A at 0 retries and
        // request B at 1, the dictations of both are returned; with both at 0, neither request
        // adds an ID.
        failedOnTheWire = failedOnTheWire || request->Retries() > 0;
        for (const auto& record : request->Utterances()->NewEnum())
            if (const QString id = QString::number(record->UtteranceID()); !queued.contains(id) && !retried.contains(id))
                queued << id;
    }
    // An upload on its way as usual ends within the shutdown's wait; once one could not
    // reach the server, the shutdown stops their retries and they all wait for the next login.
    return failedOnTheWire ? retried + queued : retried;
}

// Creates the collection on first use, and the one for failed downloads with it. The result is
// null while there is no server for qNormal, so a caller has to test it.
std::shared_ptr<ReqServer::clsUtterances> clsStateMain::CurrentDownloadCollection() {
    if (!m_colDownloadedUtterances && Server(DBRQUEUE::qNormal))
        m_colDownloadedUtterances = NewUtteranceCollection(DBRQUEUE::qNormal);
    // Tested on its own, so the failed-downloads collection is also made when the downloaded one
    // already exists.
    if (!m_colFailedDownloads && m_colDownloadedUtterances) m_colFailedDownloads = NewUtteranceCollection(DBRQUEUE::qNormal);
    return m_colDownloadedUtterances;
}

// Looks up the dictation being edited in the downloaded collection by ID and document version. A
// miss is logged and answered with null, which ReviewPendingStatus turns into a message to the
// user.
std::shared_ptr<clsUtteranceObject> clsStateMain::CurrentUtteranceObject() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CurrentUtteranceObject"));
    return proc.topLevel([&]() -> std::shared_ptr<clsUtteranceObject> {
        const QString version = documentVersion(m_sCurrentlyEditedUtterance);
        const auto cache = m_colDownloadedUtterances;
        // Keys in this collection are "U" plus the ID, as "U345". The version has to match as
        // well, so a record held under another version is not found.
        auto record = cache ? cache->Item(QStringLiteral("U") + m_sCurrentlyEditedUtterance, version) : nullptr;
        if (!record)
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve current utterance. Utterance ID: ") +
                                                            m_sCurrentlyEditedUtterance + QStringLiteral("..."),
                                         4);
        return record;
    });
}

// The answer says whether the caller may go on. Outside the pending-list review nothing is asked
// and it is true; within it, either the upload prompt or the hold note form decides.
bool clsStateMain::ReviewPendingStatus(std::shared_ptr<clsUtteranceObject> objUtterance, bool bIsSplit) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ReviewPendingStatus"));
    return proc.logged([&] {
        if (WorkQueueMode() != WorkQueueModeType::PendingListReview) return true;
        // A caller may pass null to mean the dictation being edited.
        if (!objUtterance) objUtterance = CurrentUtteranceObject();
        if (!objUtterance) {
            modAppTrace::MsgBox(QStringLiteral("No dictation is currently loaded."), 1, QStringLiteral("Quillon Client"));
            return false;
        }
        if (!m_objHoldNote) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("m_objHoldNote is Nothing. This is unexpected and should "
                                                                       "be investigated. Reinitializing m_objHoldNote by call "
                                                                       "LoadHoldNoteForm."));
            LoadHoldNoteForm();
        }
        // With pending criteria wanted, the prompt replaces the hold note form. It is skipped,
        // with true as the answer, for a split, without options, or when the option to prompt on
        // upload is off.
        if (PendingCriteriaWanted()) {
            if (bIsSplit || !m_objOptions || !m_objOptions->XPLMPromptOnUpload()) return true;
            return XPLMUploadPrompt(QString::number(objUtterance->UtteranceID()));
        }
        // The form is tested again because loading it above may have left the pointer null; the
        // answer is then false.
        return m_objHoldNote && m_objHoldNote->ReviewPendingStatus(objUtterance, bIsSplit);
    });
}

// Picks the check-in that ends the upload. The version 10 interface decides by the pending reasons
// alone and returns before the hold note and the notes are looked at; otherwise a retained hold
// note or any note text makes it a check-in with pending.
DBR_REQUEST_TYPE clsStateMain::UploadSourceControlAction(const clsUtteranceObject& objUtterance) {
    trace::Procedure proc(QStringLiteral("clsStateMain.UploadSourceControlAction"));
    const auto action = proc.logged([&] {
        const QString id = QString::number(objUtterance.UtteranceID());
        // With the version 10 pending reasons the grid's open reasons alone pend the dictation.
        if (AppConsoleSettings()->PendingReasonInterface() == PendingReasonInterfaceType::v10Interface) {
            if (objUtterance.PendForPendingReasons()) return DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING;
            trace2(proc.source(), QStringLiteral("Checkin ") + id);
            return DBR_REQUEST_TYPE::DBR_CHECKIN;
        }
        // Tested before the notes: both lead to the same action, but the trace then tells a kept
        // note from a new one.
        if (objUtterance.RetainHoldNote()) {
            trace2(proc.source(), QStringLiteral("Leave ") + id + QStringLiteral(" pended with it's original pending note."));
            return DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING;
        }
        // Either note is enough, so a dictation with text in Notes and none in NorvanistNotes is
        // still checked in as pending.
        if (!objUtterance.NorvanistNotes().toString().isEmpty() || !objUtterance.Notes().toString().isEmpty()) {
            trace2(proc.source(), QStringLiteral("Checkin ") + id + QStringLiteral(" with new pending note."));
            return DBR_REQUEST_TYPE::DBR_CHECKINWITHPENDING;
        }
        trace2(proc.source(), QStringLiteral("Checkin ") + id);
        return DBR_REQUEST_TYPE::DBR_CHECKIN;
    });
    // A failure answers the plain check-in (the logged result is the first value, the upload).
    return action == DBR_REQUEST_TYPE::DBR_UPLOAD ? DBR_REQUEST_TYPE::DBR_CHECKIN : action;
}

bool clsStateMain::IsPLMMTReviewEnabledGradedMode(bool bIsGraded) const {
    return WorkQueueMode() == WorkQueueModeType::PendingListReview && bIsGraded && IsMTReviewEnabledMode();
}

bool clsStateMain::IsRDRAndGradedMode(bool bIsGraded) const { return WorkQueueMode() == WorkQueueModeType::RDR && bIsGraded; }

// The first match wins, and the flags are returned as decimal text. bLinked matters in the first
// test alone: a graded RDR dictation gives UploadMarkup whether linked or not, while a linked one
// in the pending-list review falls through to the later tests.
QString clsStateMain::UploadFlagsParameterValue(bool bIsGraded, bool bLinked) {
    if (IsPLMMTReviewEnabledGradedMode(bIsGraded) && !bLinked) return QString::number(qint32(UploadFlags::UploadAll));
    if (IsMTReviewOrigCurMode() || IsRDRAndGradedMode(bIsGraded))
        return QString::number(qint32(UploadFlags::UploadMarkup));
    return QString::number(qint32(UploadFlags::UploadXRN) | qint32(UploadFlags::UploadRTF));
}

// The order of the list is the order of the work: check-out if needed, the files, the grades, and
// the check-in last. A graded RDR dictation that is not linked and has nothing to pend gives
// DBR_UPLOAD, DBR_UPLOADQAG, DBR_CHECKIN.
ReqServer::ActionList clsStateMain::UploadActions(const clsUtteranceObject& objUtterance, bool bLinked) {
    const bool graded = objUtterance.IsVersionGraded();
    // A linked dictation gets no grades step, whatever the mode.
    const bool gradedReview = !bLinked && (IsMTReviewOrigCurMode() ||
                                           IsPLMMTReviewEnabledGradedMode(graded) || IsRDRAndGradedMode(graded));
    ReqServer::ActionList actions;
    if (bfnChecksOutBeforeUpload(objUtterance)) actions.push_back(qint32(DBR_REQUEST_TYPE::DBR_CHECKOUT));
    actions.push_back(qint32(DBR_REQUEST_TYPE::DBR_UPLOAD));
    if (gradedReview) actions.push_back(qint32(DBR_REQUEST_TYPE::DBR_UPLOADQAG));
    actions.push_back(qint32(UploadSourceControlAction(objUtterance)));
    return actions;
}

// True in normal mode for a dictation whose status says downloaded but not checked out.
// UploadActions uses it to add the check-out and UploadSingleFile to hold back the refill, so both
// must keep asking the same question.
bool clsStateMain::bfnChecksOutBeforeUpload(const clsUtteranceObject& objUtterance) const {
    const ReqServer::clsStatusString status;
    return WorkQueueMode() == WorkQueueModeType::Normal && status.Downloaded(objUtterance.Status()) &&
           !status.CheckedOut(objUtterance.Status());
}

// sID is filled even when no record is found, so the caller can still name the dictation in its
// trace.
std::shared_ptr<clsUtteranceObject> clsStateMain::CachedUtteranceOfFile(const QString& sFileName, QString& sID) {
    sID = sfnUtteranceFromFileName(sFileName);
    return DownloadedRecord(sID);
}

void clsStateMain::ShowNotInDownloadCache(const QString& sFileName) {
    modAppTrace::MsgBox(notInCollection(sFileName) +
                            QStringLiteral("\r\nPlease press the 'Get The Next File In Queue' button and report this "
                                           "error immediately to your Kestrel | Norvane representative"),
                        0x1000);
}

void clsStateMain::CancelSplitRequest(const QString& sFileName) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.CancelSplitRequest"));
    proc.logged([&] {
        QString id;
        const auto record = CachedUtteranceOfFile(sFileName, id);
        // Raising here ends the call before the record is used or the mutex touched.
        if (!record) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        // The cancel mark and the default status are set before the mutex is released, so code
        // that was waiting for it finds both in place. Windows lets a mutex be released only by
        // the thread that owns it.
        record->SetCancelSplit(true);
        record->SetStatusCode(UTTERANCE_STATUS_CODE::USCODE_DEFAULT);
        win::ReleaseMutex(m_hSplitMutex);
    });
}

// Finds the record for the file, leaves early where there is nothing to upload, then either sends
// a split request again or posts the upload. The early exits come before the record is added to
// any collection or a request is posted, so they leave no trace of an upload in the state.
void clsStateMain::UploadSingleFile(const QString& sFileName, bool bRefreshCache) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.UploadSingleFile"));
    std::shared_ptr<clsUtteranceObject> record;
    QString id;
    try {
        trace2(proc.source(), QStringLiteral("Before gathering the cached IDs"));
        QStringList cached;
        // The collection may not exist yet; the list of IDs is then empty, and it serves the trace
        // alone.
        if (m_colDownloadedUtterances)
            for (const auto& item : m_colDownloadedUtterances->NewEnum()) cached << item->ID();
        const QString list = cached.join(QStringLiteral(", "));
        trace2(proc.source(), list);
        record = CachedUtteranceOfFile(sFileName, id);
        trace2(proc.source(), QStringLiteral("Searching for ID: U") + id + QStringLiteral(" in: ") + list);
    } catch (const rt::Error&) {
        modAppTrace::GlobalErrorsLog(proc.source(), notInCollection(sFileName));
        return;
    }
    // An error during the search was logged above without a box; a search that ran but found no
    // record is shown to the user.
    if (!record) {
        ShowNotInDownloadCache(sFileName);
        return;
    }
    // In RDR mode an ungraded version has nothing to send.
    if (WorkQueueMode() == WorkQueueModeType::RDR && !record->IsVersionGraded()) {
        trace2(proc.source(), QStringLiteral("RDR Mode.  Exiting sub without doing anything."));
        return;
    }
    if (bfnXRNFileIsMissing(record)) {
        trace2(proc.source(), QStringLiteral("Canceling upload due to missing XRN file"));
        return;
    }
    proc.topLevel([&] {
        proc.step();
        trace2(proc.source(), QStringLiteral("Found ID (U") + id + QStringLiteral(") for upload."));
        // This comes before the split test, so outside normal mode a dictation whose split request
        // is sent again is added to the collection as well.
        if (WorkQueueMode() != WorkQueueModeType::Normal) {
            AddToUploadedPendingMode(record);
            trace2(proc.source(), QStringLiteral("Added utterance %1 to UploadedQAUtterances collection.").arg(record->UtteranceID()));
        }
        proc.step();
        // A split already begun is finished by its own request. Returning here skips the upload,
        // the distribution dialog and the refill of the cache.
        if (record->StatusCode() == UTTERANCE_STATUS_CODE::USCODE_SPLITREQUEST_INITIATED) {
            ResendSplitRequest(*record);
            return;
        }
        PostUpload(record, true);
        // Until this upload has checked the dictation out, the cache must not take it again.
        if (bfnChecksOutBeforeUpload(*record)) m_refillAfterUploadOf.push_back(record->UtteranceID());
        if (record->Distribute() && m_parts.operations.ShowDistributionRuleDialog)
            m_parts.operations.ShowDistributionRuleDialog(*record);
        // The refill comes last, after a dictation that still needs its check-out has been put on
        // m_refillAfterUploadOf.
        if (bRefreshCache) {
            trace2(proc.source(), QStringLiteral("Posting Download."));
            m_parts.operations.DownloadNextX(m_nCacheSize, false, false);
        }
        trace2(proc.source(), QStringLiteral("Exiting sub."));
    });
}

}  // namespace QNMTState
