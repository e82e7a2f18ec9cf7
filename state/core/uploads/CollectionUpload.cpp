// Posting the upload of finished dictations, one request each on the upload queue, and the
// checks before it: a saved transcription must exist, a selection must be edited and not
// already on its way, and a renewed upload at start-up is tried at most twice.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace QNMTState {

using ReqServer::clsUtteranceObject;
using ReqServer::clsUtterances;

namespace {

QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Detail that is logged for each utterance goes out at the heavy-debug level, unlike the trace2
// lines around it.
void trace4(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlHEAVYDEBUG);
}

// Removes the records from the collection and lists their ids, a line each.
QString removeListed(const QString& source, clsUtterances& collection,
                     const std::vector<std::shared_ptr<clsUtteranceObject>>& records) {
    // The text does two jobs: it is shown to the user, and an empty one tells the caller that
    // nothing was removed.
    QString list;
    // Callers choose the records in a loop of their own and pass them here, so the collection is
    // not changed while it is being walked.
    for (const auto& record : records) {
        trace2(source, QStringLiteral("Attempting to remove item U%1").arg(record->UtteranceID()));
        collection.Remove(QStringLiteral("U%1").arg(record->UtteranceID()), record->DocumentVersion());
        list += QString::number(record->UtteranceID()) + QStringLiteral("\r\n");
    }
    return list;
}

}  // namespace

// Does nothing when the session has no such collection. An rt::Error from the add is swallowed, so
// a record uploaded twice in a session does not stop the second upload.
void clsStateMain::AddToUploadedPendingMode(const std::shared_ptr<clsUtteranceObject>& objUtterance) {
    if (!m_colUploadedPendingModeUtterances) return;
    try {
        m_colUploadedPendingModeUtterances->AddCompleteObject(objUtterance, objUtterance->ConfigFile());
    } catch (const rt::Error&) {
        // Already there from an earlier upload of this session.
    }
}

void clsStateMain::ResendSplitRequest(const clsUtteranceObject& objUtterance) {
    // An offset that was not recorded is an empty string, which is sent as 0 and never reaches the
    // number conversion.
    const auto offset = [](const QString& value) { return value.isEmpty() ? 0 : rt::CLng(value); };
    if (m_parts.operations.PostSplitDictationRequest)
        m_parts.operations.PostSplitDictationRequest(offset(objUtterance.EndingAudioOffset()),
                                                     offset(objUtterance.StartingAudioOffset()), objUtterance.UtteranceID(),
                                                     false, true);
}

// Builds one request that carries a single utterance and posts it. The collection, the spec and
// the work queue are all created for the same queue the request is posted to, so a change of
// priority has to be made in each of them. If any of the three cannot be had, error 91 is raised
// and nothing is posted.
void clsStateMain::PostUpload(const std::shared_ptr<clsUtteranceObject>& objUtterance, bool bShowProgress) {
    // Set before the request is put together, so whatever reads the record from here on sees its
    // upload as posted.
    objUtterance->UpdateStatusCode(UTTERANCE_STATUS_CODE::USCODE_UPLOAD_POSTED);
    const bool bLinked = !objUtterance->LinkedDocumentID().isEmpty();
    auto collection = NewUtteranceCollection(DBRQUEUE::qUploadPriority);
    auto spec = NewRequestSpec(DBRQUEUE::qUploadPriority);
    auto workQueue = NewWorkQueue(DBRQUEUE::qUploadPriority);
    if (!collection || !spec || !workQueue) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
    collection->AddCompleteObject(objUtterance, ConfigFileOf(objUtterance->UtteranceID()));
    workQueue->SetWorkQueueMode(qint16(WorkQueueMode()));
    // Whether the dictation has a linked document decides both the list of actions here and the
    // UploadFlags value below; the two must be given the same answer.
    spec->SetActions(UploadActions(*objUtterance, bLinked));
    spec->SetUtterances(collection);
    spec->SetShowProgress(bShowProgress);
    spec->SetWorkQueue(workQueue);
    spec->SetLocation(CurrentLocation());
    spec->SetIsVersionGraded(objUtterance->IsVersionGraded());
    spec->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_UPLOAD)->Parameters()->Add(
        UploadFlagsParameterValue(objUtterance->IsVersionGraded(), bLinked), QStringLiteral("UploadFlags"));
    PostDBR(spec, QNC_COMPLETION_ACTION::CA_LISTVIEWUPLOAD, DBRQUEUE::qUploadPriority);
}

// Takes each record through the same gates in turn: the review status outside Normal mode, the
// saved XRN file, and an unfinished split. A record stopped at one of them is skipped alone and
// the loop goes on with the next, so one call may post fewer uploads than it was given records. In
// RDR mode, or with a null or empty collection, it returns before the loop.
void clsStateMain::UploadCollectionOfUtterances(const std::shared_ptr<clsUtterances>& colUtterances, bool bShowProgress,
                                                bool bRefreshCache, bool bIsSplit, bool, bool bIsRetry) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.UploadCollectionOfUtterances"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering Sub. bSplit = ") + trueFalse(bIsSplit));
        if (WorkQueueMode() == WorkQueueModeType::RDR) {
            trace2(proc.source(), QStringLiteral("RDR Mode.  Exiting sub without doing anything."));
            return;
        }
        if (!colUtterances || colUtterances->Count() == 0) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No utterances were specified for an upload."));
            return;
        }
        const auto records = colUtterances->NewEnum();
        for (const auto& record : records) {
            proc.step();
            const QString id = QString::number(record->UtteranceID());
            // Outside Normal mode the user confirms the review status first. Cancelling skips this
            // utterance only, and it is then not added to the pending-mode collection either.
            if (WorkQueueMode() != WorkQueueModeType::Normal) {
                if (!ReviewPendingStatus(record, bIsSplit)) {
                    trace2(proc.source(), QStringLiteral("Skipping utterance ") + id +
                                              QStringLiteral(" because of cancel in Review Pending Status dialog."));
                    continue;
                }
                AddToUploadedPendingMode(record);
                trace4(proc.source(), QStringLiteral("Added utterance ") + id + QStringLiteral(" to UploadedQAUtterances collection."));
            }
            // This call does more than test: for a missing file it has already told the user,
            // asked for the unlock and moved the documents by the time it answers true.
            if (bfnXRNFileIsMissing(record)) {
                trace2(proc.source(), QStringLiteral("Canceling upload of ") + id + QStringLiteral(" because of missing XRN file."));
                continue;
            }
            // On a retry the updates are posted again ahead of the upload itself, since PostUpload
            // comes later in the same pass.
            if (bIsRetry) RePostUpdates(record);
            // A dictation whose split was begun but not completed has only its split request sent
            // again; the continue below keeps it from being uploaded in this pass.
            if (record->StatusCode() == UTTERANCE_STATUS_CODE::USCODE_SPLITREQUEST_INITIATED) {
                ResendSplitRequest(*record);
                trace2(proc.source(), QStringLiteral("Resending SplitDictation request for dictation ") + id);
                continue;
            }
            proc.step();
            PostUpload(record, bShowProgress);
            // The dialog comes after the post, so the upload does not wait for the user's answer.
            if (record->Distribute() && m_parts.operations.ShowDistributionRuleDialog)
                m_parts.operations.ShowDistributionRuleDialog(*record);
        }
        // The number asked for is that of the records passed in, not of the uploads posted: five
        // records of which two were skipped still ask for 5.
        if (bRefreshCache) DownloadNextX(qint16(records.size()), false, false);
    });
}

// Answers whether the upload must be dropped, and clears up after a dictation whose transcription
// was never saved: the user is told, its lock is given back and its documents are moved aside. In
// the modes that IsMTReviewOrigCurMode covers the file is not looked for, and the answer is false.
bool clsStateMain::bfnXRNFileIsMissing(const std::shared_ptr<clsUtteranceObject>& objUtterance) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.bfnXRNFileIsMissing"));
    bool missing = false;
    proc.logged([&] {
        if (IsMTReviewOrigCurMode()) return;
        const QString id = QString::number(objUtterance->UtteranceID());
        if (QFileInfo::exists(sfnFileRootFromUtteranceID(id) + QStringLiteral(".xrn"))) return;
        // Set before the message and the unlock, so that a later step ending the block early
        // cannot turn the answer into "not missing".
        missing = true;
        QString text = QStringLiteral("Quillon MT is unable to upload dictation ") + id +
                       QStringLiteral(" because an internal error prevented it from being saved.  We are extremely sorry "
                                      "for the inconvenience.");
        modAppTrace::ErrMsgBox(text);
        proc.step();
        // The unlock works on a collection, so the one record is wrapped in a collection of its
        // own.
        auto collection = NewUtteranceCollection(DBRQUEUE::qUploadPriority);
        if (!collection) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        collection->AddCompleteObject(objUtterance, objUtterance->ConfigFile());
        UnlockCollectionOfDictations(collection);
        MoveDictationToCrashDir(id);
    });
    return missing;
}

// The edited document and its RTF are kept for the user; a copy that fails leaves the
// original in place.
void clsStateMain::MoveDictationToCrashDir(const QString& sUtteranceID) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.MoveDictationToCrashDir"));
    proc.ignoring([&] {
        trace2(proc.source(), QStringLiteral("Moving dictation ") + sUtteranceID);
        const QString crashDocs = m_sAppPath + QStringLiteral("/CrashDocs");
        QDir().mkpath(crashDocs);
        // Each extension is handled on its own: a missing .doc does not keep the .rtf from being
        // moved, nor the other way round.
        for (const char* extension : {".doc", ".rtf"}) {
            const QString source = sfnFileRootFromUtteranceID(sUtteranceID) + QLatin1String(extension);
            if (!QFileInfo::exists(source)) continue;
            const QString target = crashDocs + QLatin1Char('/') + QFileInfo(source).fileName();
            trace2(proc.source(), QStringLiteral("Moving ") + source + QStringLiteral(" to ") + target);
            // QFile::copy does not overwrite an existing file, so a copy left by an earlier move
            // of the same dictation has to go first.
            QFile::remove(target);
            if (QFile::copy(source, target))
                QFile::remove(source);
            else
                trace2(proc.source(), QStringLiteral("Error 75 during copy: Path/File access error"));
        }
    });
}

// Both checks remove records from the caller's own collection, so after a true answer it holds
// just what may be uploaded. The order matters: utterances already on their way are dropped first
// and are then not looked at for a saved file. The first check's result is not needed, because it
// returns true in every case; if it empties the collection, the second check answers false.
bool clsStateMain::bfnValidateUploads(const std::shared_ptr<clsUtterances>& colUtterances) {
    trace::Procedure proc(QStringLiteral("clsStateMain.bfnValidateUploads"));
    return proc.inner([&] {
        bfnHaveEligibleUploads(colUtterances);
        return bfnValidateXRNList(colUtterances);
    });
}

bool clsStateMain::bfnHaveEligibleUploads(const std::shared_ptr<clsUtterances>& colUtterances) {
    trace::Procedure proc(QStringLiteral("clsStateMain.bfnHaveEligibleUploads"));
    return proc.inner([&] {
        std::vector<std::shared_ptr<clsUtteranceObject>> pending;
        for (const auto& record : colUtterances->NewEnum())
            if (record->UploadPendingWithNoError()) pending.push_back(record);
        const QString list = removeListed(proc.source(), *colUtterances, pending);
        if (!list.isEmpty())
            modAppTrace::MsgBox(QStringLiteral("The following utterances are already in the process of being uploaded.\r\n\r\n") + list,
                                4096, QStringLiteral("Quillon MT"));
        return true;
    });
}

// Drops the utterances without an .xrn file from the collection and decides whether the rest may
// go. Of three selected with one unsaved, two remain and the user is asked about them; with all
// three unsaved there is nothing left to ask about, so the message is shown and the answer is
// false.
bool clsStateMain::bfnValidateXRNList(const std::shared_ptr<clsUtterances>& colUtterances) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.bfnValidateXRNList"));
    const bool answer = proc.topLevel([&] {
        std::vector<std::shared_ptr<clsUtteranceObject>> unsaved;
        for (const auto& record : colUtterances->NewEnum()) {
            trace2(proc.source(), QStringLiteral("Looping through colUtterances. CurUtterance: %1").arg(record->UtteranceID()));
            const QString root = sfnFileRootFromUtteranceID(QString::number(record->UtteranceID()));
            if (QFileInfo::exists(root + QStringLiteral(".xrn"))) continue;
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to find xrn (") + root +
                                                            QStringLiteral(".xrn)for utterance: %1").arg(record->UtteranceID()));
            unsaved.push_back(record);
        }
        if (unsaved.empty()) {
            // The collection can be empty here without anything unsaved, for instance when
            // bfnHaveEligibleUploads has just removed every record.
            if (colUtterances->Count() > 0) return true;
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No utterances have been selected for this upload."));
            return false;
        }
        // Building the message also removes the unsaved records, so it has to come before the
        // count below, which then tells how many are left to upload.
        const QString message = QStringLiteral("The following dictations have not been edited and saved. Thus they cannot be "
                                               "uploaded.\r\n\r\n") +
                                removeListed(proc.source(), *colUtterances, unsaved);
        // Only an answer of 6 lets the remaining utterances go; any other result refuses the whole
        // upload.
        if (colUtterances->Count() > 0)
            return modAppTrace::MsgBox(message + QStringLiteral("\r\nDo you want to upload the other selected utterances?"),
                                       4100, QStringLiteral("Quillon MT")) == 6;
        modAppTrace::MsgBox(message, 4096, QStringLiteral("Quillon MT"));
        return false;
    });
    // A refusal ends the operation here, so the default pointer is put back. On true the pointer
    // is left as it is.
    if (!answer) forms::restoreDefaultPointer();
    return answer;
}

// Grants one more upload attempt and counts it. The tests run from the lock to the saved file to
// the count, and the first that fails names its reason in the summary log; a refused attempt
// leaves the count unchanged.
bool clsStateMain::bfnOkayForRetries(clsUtteranceObject& objUtterance, const clsUtterances& colLocked) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.bfnOkayForRetries"));
    return proc.logged([&] {
        const QString id = QString::number(objUtterance.UtteranceID());
        const auto refuse = [&](const QString& why) {
            modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("Cannot retry upload of dictation ") + id + why);
            return false;
        };
        // Number, location and document version must all match, so a lock on another version of
        // the same dictation does not count.
        if (!colLocked.bfnMatches(objUtterance.UtteranceID(), objUtterance.locationID(), objUtterance.DocumentVersion()))
            return refuse(QStringLiteral(": dictation is no longer locked to ") + m_sTranscriptionist);
        // Cutting the last four characters removes the dot and a three-letter extension: a name
        // ending in 57.abc becomes 57.xrn. The config file must therefore keep an extension of
        // that length.
        if (!QFileInfo::exists(ConfigFileOf(objUtterance.UtteranceID()).chopped(4) + QStringLiteral(".xrn")))
            return refuse(QStringLiteral(": no XRN file was saved."));
        // The count goes from 0 to 1 on the first retry and from 1 to 2 on the second; the third
        // call finds 2 and is refused.
        if (objUtterance.UploadRetries() == 2) return refuse(QStringLiteral(": have tried 2 times already."));
        objUtterance.SetUploadRetries(objUtterance.UploadRetries() + 1);
        return true;
    });
}

}  // namespace QNMTState
