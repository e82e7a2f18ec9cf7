// The end of a download: the dictations that arrived go into the cache, the failed ones to
// the failed downloads, and the editor waiting for one is told when it came or that none will.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/forms/MousePointer.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <algorithm>

namespace QNMTState {

using ReqServer::clsDatabaseRequest;
using ReqServer::clsUtteranceObject;

namespace {

// Settles each dictation in an answered request: ListViewDownload for dictations selected in the
// list, PlainDownload for those that fill the cache. PlainDownload lowers m_nNumDownloadsPending
// as answers come in, and m_bRapidCacheRefresh tells it that the editor is waiting. The first new
// dictation ends that wait by firing NextFileDownloaded with a document name; if the count reaches
// zero without one, the event carries an empty name. Check-outs to give back are noted with
// ReleaseOnceDownloadsEnd during the work, and ReleaseFailedCheckOuts is called after it.
constexpr qint32 kSystemModalOK = 4096;

void trace4(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlHEAVYDEBUG);
}

QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

void resetPointer() { forms::restoreDefaultPointer(); }

}  // namespace

// Sorts an error by phrases in its text, ignoring case, and the first match wins. The lock phrases
// must come first: "Checked out by another transcriptionist" holds a later phrase too, yet has to
// be a LockError, for which PlainDownload asks for another dictation. Text that matches nothing,
// even empty text, is a DownloadError.
DOWNLOAD_ERROR_TYPES clsStateMain::efnDownloadErrorType(const QString& sError) {
    const auto has = [&](const char* text) { return sError.contains(QLatin1String(text), Qt::CaseInsensitive); };
    if (has("CHECKED OUT") || has("Document has already been transcribed") || has("Work Queue entry not found or redundant"))
        return DOWNLOAD_ERROR_TYPES::LockError;
    if (has("TRANSCRIPTIONIST")) return DOWNLOAD_ERROR_TYPES::WorkqueueError;
    if (has("NORMALIZATION")) return DOWNLOAD_ERROR_TYPES::NormalizationError;
    return DOWNLOAD_ERROR_TYPES::DownloadError;
}

// Must run before the record's errors are cleared, because an empty error text makes it write the
// row as a success.
void clsStateMain::ReflectDownloadStatusToListView(const clsUtteranceObject& objUtterance, const QString& sStatus) {
    trace::Procedure proc(QStringLiteral("clsStateMain.ReflectDownloadStatusToListView"));
    proc.logged([&] {
        // A dictation without a row is passed over; no row is added here.
        if (!QNGuiLoaded() || objUtterance.ListViewKey().isEmpty() || !m_frmWorkQueueList->RowText(objUtterance.ListViewKey()))
            return;
        const QString id = QString::number(objUtterance.UtteranceID());
        const QString version = objUtterance.DocumentVersion();
        const auto set = [&](const char* column, const QString& value) {
            m_frmWorkQueueList->SetCellValue(id, QLatin1String(column), value, version);
        };
        // With neither a status nor an error the record's own values fill three columns. Otherwise
        // only the status column changes, and a status passed in takes precedence over the
        // record's error.
        if (sStatus.trimmed().isEmpty() && objUtterance.ErrorString().trimmed().isEmpty()) {
            set("queueStatus", objUtterance.Status());
            set("DownloadTime", objUtterance.DownloadTime());
            set("transcriptionistName", objUtterance.transcriptionistName());
        } else {
            set("queueStatus", sStatus.isEmpty() ? objUtterance.ErrorString() : sStatus);
        }
        trace2(proc.source(), QStringLiteral("Processing utterance: ") + id);
    });
}

// Outside this review mode an earlier failure does not count, and the dictation may be downloaded
// again.
bool clsStateMain::FailedQADownload(const QString& sUtteranceID, const QString& sDocumentVersion) {
    return IsMTReviewOrigCurMode() && bfnInFailedDownloads(sUtteranceID, sDocumentVersion);
}

// Asks whether this dictation and version were put among the uploaded ones, where
// AddQADocToAlreadyUploaded puts them. It can be true only in PendingListReview mode and for a
// dictation outside a queue the user specified.
bool clsStateMain::bfnAlreadyUploadedInPendingMode(const clsUtteranceObject& objUtterance) {
    const QString source = QStringLiteral("clsStateMain.bfnAlreadyUploadedInPendingMode");
    // A user authorized for offline work gets false before any other test.
    if (modQuillonClientUtils::bfnAuthorizedForOfflineWork(m_sTranscriptionist, m_sPassword)) return false;
    trace2(source, QStringLiteral("Checking dictation %1").arg(objUtterance.UtteranceID()));
    const bool result = !objUtterance.InUserSpecifiedQueue() && WorkQueueMode() == WorkQueueModeType::PendingListReview &&
                        m_colUploadedPendingModeUtterances &&
                        m_colUploadedPendingModeUtterances->UtterancePresent(objUtterance.ID(), objUtterance.DocumentVersion());
    trace2(source, QStringLiteral("Returning ") + trueFalse(result));
    return result;
}

// Why the queue's dictations she did in this session do not open again.
QString clsStateMain::PassedOverAsDoneNote() const {
    if (m_passedOverAsDone.isEmpty()) return {};
    QStringList ids = m_passedOverAsDone;
    // Sorted as numbers on a copy, so the member keeps its order. As text "1000" would come before
    // "99".
    std::sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
    const bool many = ids.size() > 1;
    // For 99 and 1000 this reads "Dictations 99, 1000, uploaded by you in this session, are not
    // opened again...". The leading line breaks set it off from the message it is appended to.
    return QStringLiteral("\r\n\r\nDictation%1 %2, uploaded by you in this session, %3 not opened again before your next login.")
        .arg(many ? QStringLiteral("s") : QString(), ids.join(QStringLiteral(", ")), many ? QStringLiteral("are") : QStringLiteral("is"));
}

// The empty name is the signal that no document is coming, so a handler of NextFileDownloaded has
// to test for it before opening anything.
void clsStateMain::Fire_NoFileDownloaded() {
    QString none;
    NextFileDownloaded.fire(none);
}

void clsStateMain::ListViewDownload(std::shared_ptr<clsDatabaseRequest>& objDatabaseRequest) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ListViewDownload"));
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        const auto utterances = objDatabaseRequest->Utterances();
        if (!bfnUtterancesReturned(utterances, false)) {
            modAppTrace::MsgBox(QStringLiteral("Unable to retrieve the selected dictations."), kSystemModalOK,
                                QStringLiteral("Quillon MT"));
            return;
        }
        const QString globalError = objDatabaseRequest->GlobalErrorMessage();
        QString errorText = globalError;
        QStringList successes;
        // An error of the whole request fails all its dictations at once, even those that carry no
        // error of their own. The loop below therefore skips AddToFailedDownloads in that case, or
        // they would be handed over twice.
        if (!globalError.isEmpty())
            for (const auto& record : utterances->NewEnum()) AddToFailedDownloads(record);
        // Copies the pointer because AddToDownloadedObjectList takes a non-const reference.
        for (auto record : utterances->NewEnum()) {
            proc.step();
            // A record with no error of its own under a global error enters neither branch, having
            // been failed above.
            if (record->ErrorString().isEmpty() && globalError.isEmpty()) {
                successes << QString::number(record->UtteranceID());
                ReflectDownloadStatusToListView(*record, globalError);
                AddToDownloadedObjectList(record);
            } else if (!record->ErrorString().isEmpty()) {
                if (globalError.isEmpty()) AddToFailedDownloads(record);
                errorText += QStringLiteral("\r\n") + record->ErrorString();
                trace2(proc.source(), QStringLiteral("Download error: ") + record->ErrorString());
            }
            // Clearing has to wait until the error text has been copied into errorText and the
            // trace.
            record->ClearErrors();
        }
        resetPointer();
        trace2(proc.source(), QStringLiteral("Successfully downloaded utterances: ") + successes.join(QStringLiteral(", ")));
        DatabaseRequestCompletionMessage(errorText, objDatabaseRequest->ShowProgress());
    });
}

void clsStateMain::PlainDownload(std::shared_ptr<clsDatabaseRequest>& objDatabaseRequest, bool) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PlainDownload"));
    // Assumes failure until an exit clears it. The three ordinary ways out of the body each set it
    // to false, so it is still true below only when an exception cut the work short; the lights
    // are then turned off and the high priority request is dropped.
    bool failed = true;
    proc.topLevel([&] {
        trace2(proc.source(), QStringLiteral("Entering sub. "));
        bool highPriority = false, overridden = false;
        QString errorText;
        QStringList successes;
        const QString globalError = objDatabaseRequest->GlobalErrorMessage();
        const auto workQueue = objDatabaseRequest->WorkQueue();
        proc.step();
        if (workQueue && workQueue->HighPriorityLevelRequired() > 0) {
            highPriority = true;
            // The whole text must match, ignoring case. This answer means an empty queue and not a
            // fault, so it gives back one pending download and shows a box only if
            // m_bRequestedHighPriorityDownload is set.
            if (globalError.compare(QStringLiteral("No High Priority Dictations Available"), Qt::CaseInsensitive) == 0) {
                if (m_nNumDownloadsPending > 0) --m_nNumDownloadsPending;
                TurnOffDownloadLights.fire();
                if (m_bRequestedHighPriorityDownload) {
                    modAppTrace::MsgBox(QStringLiteral("No high priority dictations are currently available for you."),
                                        kSystemModalOK, QStringLiteral("Kestrel | Norvane Quillon"));
                    m_bRequestedHighPriorityDownload = false;
                }
                failed = false;
                return;
            }
        }
        proc.step();
        const auto utterances = objDatabaseRequest->Utterances();
        const auto status = Server(DBRQUEUE::qNormal) ? Server(DBRQUEUE::qNormal)->NewStatusStringObject() : nullptr;
        // Without a server connection there is no status object, and every record then counts as
        // not checked out.
        const auto checkedOut = [&](const clsUtteranceObject& record) { return status && status->CheckedOut(record.Status()); };
        proc.step();
        if (!bfnUtterancesReturned(utterances, false)) {
            trace2(proc.source(), QStringLiteral("No downloads were returned"));
            if (workQueue) {
                // An empty answer has no records to count, so the number the request asked for is
                // taken off in one step.
                m_nNumDownloadsPending = qint16(m_nNumDownloadsPending - workQueue->NumToRetrieve());
                trace4(proc.source(), QStringLiteral("Nothing returned. Decremented m_nNumDownloadsPending by %1 to %2")
                                          .arg(workQueue->NumToRetrieve())
                                          .arg(m_nNumDownloadsPending));
                // The count may already have been lowered by other answers: 3 pending less a
                // request for 5 gives -2, which is set to 0. Left negative, it would fail the
                // tests for zero that end the editor's wait.
                if (m_nNumDownloadsPending < 0) {
                    m_nNumDownloadsPending = 0;
                    trace2(proc.source(), QStringLiteral("m_nNumDownloads set to 0 because it was negative."));
                }
            }
            // A timeout is not shown to the user here.
            if (!globalError.isEmpty() && !modQuillonClientUtils::bfnRequestTimeOutMessage(globalError))
                DatabaseRequestCompletionMessage(globalError, true);
            // Only the last outstanding answer may tell the editor that nothing is coming. While
            // others are pending, or nobody waits, just the busy flag is reset.
            if (m_bRapidCacheRefresh && m_nNumDownloadsPending == 0) {
                Fire_NoFileDownloaded();
                m_bRapidCacheRefresh = false;
                // With the disk full the queue only seems empty: the box of the full disk said why.
                if (globalError.isEmpty() && !m_bCacheStoppedForFullDisk) {
                    trace2(proc.source(), QStringLiteral("Displaying message that no utterances are in the queue."));
                    modAppTrace::MsgBox((WorkQueueMode() == WorkQueueModeType::RDR
                                             ? QStringLiteral("There currently are no unseen dictations left in your workqueue.")
                                             : QStringLiteral("There currently are no dictations in the ") +
                                                   objDatabaseRequest->Location() +
                                                   QStringLiteral(" workqueue for transcriptionist: ") + m_sTranscriptionist) +
                                            PassedOverAsDoneNote(),
                                        kSystemModalOK, QStringLiteral("QuillonClient"));
                }
                // Cleared only after PassedOverAsDoneNote has put the numbers into the message.
                m_passedOverAsDone.clear();
            } else {
                ResetBusyFlag.fire();
            }
            // This path returns early and does not reach the release at the end, so it needs its
            // own.
            ReleaseFailedCheckOuts();
            m_bRequestedHighPriorityDownload = false;
            failed = false;
            return;
        }
        proc.step();
        const bool failedWhole = !globalError.isEmpty();
        QStringList failedIds;
        for (const auto& record : utterances->NewEnum())
            if (failedWhole || !record->ErrorString().isEmpty()) failedIds << QString::number(record->UtteranceID());
        // Stopped before the replacements below are asked for, which would fail the same way.
        const bool stopsForRoom = !failedIds.isEmpty() && !m_bCacheStoppedForFullDisk && bfnDownloadDiskFull();
        // stopsForRoom is true only for the answer that first finds the disk full, so TellDiskFull
        // is called once. waitsForRoom also holds for later failures while the stop lasts, and
        // keeps their completion message from appearing.
        const bool waitsForRoom = !failedIds.isEmpty() && (m_bCacheStoppedForFullDisk || stopsForRoom);
        if (stopsForRoom) m_bCacheStoppedForFullDisk = true;
        if (failedWhole) {
            errorText = globalError;
            // The server may have checked out what the answer does not say it did.
            for (const auto& record : utterances->NewEnum()) {
                // The check-out state decides only the trace line; the release is noted for each
                // record either way.
                if (!checkedOut(*record)) trace2(proc.source(), record->ID() + QStringLiteral(" was not checkedout."));
                ReleaseOnceDownloadsEnd(record);
            }
        }
        for (auto record : utterances->NewEnum()) {
            proc.step();
            const QString id = QString::number(record->UtteranceID());
            ReflectDownloadStatusToListView(*record, globalError);
            // Failed or not, each record uses up one pending download. The test against zero keeps
            // the count from going negative.
            if (m_nNumDownloadsPending > 0) {
                --m_nNumDownloadsPending;
                trace4(proc.source(), QStringLiteral("Decremented m_nNumDownloadspending by 1 to %1").arg(m_nNumDownloadsPending));
            }
            // Comes after the count is lowered, so an ignored dictation does not leave the editor
            // waiting for a download that has already been answered.
            if (FailedQADownload(id, record->DocumentVersion())) {
                trace2(proc.source(), QStringLiteral("Download of ") + id + QStringLiteral(" already failed in QAReview mode.  Ignoring download"));
                continue;
            }
            proc.step();
            if (record->ErrorString().isEmpty() && !failedWhole) {
                successes << id;
                record->ClearErrors();
                const bool alreadyUploaded = bfnAlreadyUploadedInPendingMode(*record);
                if (alreadyUploaded) {
                    // Put down in this session: not loaded again, and not held from others
                    // once the replacement has come.
                    if (m_bRapidCacheRefresh && !m_passedOverAsDone.contains(id)) m_passedOverAsDone << id;
                    ReleaseOnceDownloadsEnd(record);
                    // Hands the waiting state on to the replacement. The block below leaves
                    // m_bRapidCacheRefresh set, so the editor goes on waiting for a dictation it
                    // can open.
                    DownloadNextX(1, true, m_bRapidCacheRefresh);
                } else {
                    AddToDownloadedObjectList(record);
                    // A version that failed before and has now arrived must leave the failed list,
                    // or bfnInFailedDownloads would go on reporting it. The test also proves that
                    // the collection exists.
                    if (bfnInFailedDownloads(id, record->DocumentVersion()))
                        m_colFailedDownloads->Remove(record->ID(), record->DocumentVersion());
                }
                if (m_bRapidCacheRefresh) {
                    // Only the first new dictation is announced. If three arrive while the editor
                    // waits, the first clears the flag and fires the event; the second and third
                    // find it cleared and go to the priority check instead.
                    if (!alreadyUploaded) {
                        // Cleared before the event fires, so a wait begun by a handler is not
                        // wiped out here.
                        m_bRapidCacheRefresh = false;
                        m_passedOverAsDone.clear();
                        if (m_bUIDisabled) {
                            TurnOffDownloadLights.fire();
                        } else {
                            QString document = sfnFileRootFromUtteranceID(id) + QStringLiteral(".doc");
                            NextFileDownloaded.fire(document);
                        }
                    }
                } else if (m_bRequestedHighPriorityDownload || !overridden) {
                    // Once overridden is true, later records are checked only while
                    // m_bRequestedHighPriorityDownload is still set.
                    CheckForPriorityOverride(record, overridden, highPriority);
                }
            } else if (!record->ErrorString().isEmpty()) {
                // When the whole request failed, the releases were noted before the loop, and no
                // replacement is asked for on this path.
                if (!failedWhole) {
                    // Refused or not, the check-out may have locked it at the server.
                    ReleaseOnceDownloadsEnd(record);
                    if (!checkedOut(*record) && !highPriority) {
                        trace2(proc.source(), record->ID() + QStringLiteral(" was not checked out. Getting another dictation to replace it."));
                        DownloadNextX(1, false, false);
                    }
                }
                trace2(proc.source(), QStringLiteral("Download error: ") + record->ErrorString() +
                                          QStringLiteral(". All files for utterance deleted."));
                // A dictation locked by someone else is no concern of the user's: another is
                // requested and the text stays out of errorText. In a high priority request the
                // refusal is reported like any other error, with no replacement.
                if (efnDownloadErrorType(record->ErrorString()) == DOWNLOAD_ERROR_TYPES::LockError && !highPriority) {
                    DownloadNextX(1, false, false);
                } else {
                    if (!errorText.isEmpty()) errorText += QStringLiteral("\r\n");
                    errorText += record->ErrorString() + QStringLiteral("\r\n");
                }
                record->ClearErrors();
            }
        }
        proc.step();
        if (!successes.isEmpty())
            trace2(proc.source(), QStringLiteral("Successfully downloaded utterances: ") + successes.join(QStringLiteral(", ")));
        proc.step();
        // Still waiting with nothing pending means that no new dictation came in this answer or is
        // on its way. The failed list is mentioned only in the review mode, where its entries are
        // not tried again.
        if (m_bRapidCacheRefresh && m_nNumDownloadsPending == 0) {
            if (IsMTReviewOrigCurMode() && m_colFailedDownloads && m_colFailedDownloads->Count() > 0) {
                QString text = QStringLiteral("Quillon MT was unable to download any dictations for you in MT Review mode "
                                              "because of unexpected download errors.");
                modAppTrace::ErrMsgBox(text);
            }
            m_bRapidCacheRefresh = false;
            m_passedOverAsDone.clear();
            Fire_NoFileDownloaded();
        }
        proc.step();
        trace2(proc.source(), QStringLiteral("Error Msg ") + errorText);
        // An ordinary request leaves the lights alone here; only a high priority one with errors
        // turns them off.
        if (!errorText.isEmpty() && highPriority) {
            trace2(proc.source(), QStringLiteral("Raising event TurnOffDownloadLights"));
            TurnOffDownloadLights.fire();
        }
        proc.step();
        // Called after the loop, when the records to be released have been noted and the
        // replacements asked for.
        ReleaseFailedCheckOuts();
        if (stopsForRoom)
            TellDiskFull(QStringLiteral("dictation ") + failedIds.join(QStringLiteral(", ")) +
                         QStringLiteral(" could not be downloaded"));
        // Called even with an empty errorText. When waitsForRoom holds, the collected errors are
        // left out, since the full disk is their cause and has its own message.
        if (!waitsForRoom) DatabaseRequestCompletionMessage(errorText, objDatabaseRequest->ShowProgress());
        failed = false;
    });
    if (failed) {
        m_bRequestedHighPriorityDownload = false;
        TurnOffDownloadLights.fire();
    }
}

void clsStateMain::AddQADocToAlreadyUploaded(const QString& sUtteranceID) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.AddQADocToAlreadyUploaded"));
    proc.ignoring([&] {
        // The version is read from the config file, so this must happen before the files are
        // deleted below. An empty version is looked up as "0".
        const QString version = modQuillonClientUtils::GetDocVersionFromConfigFile(sUtteranceID);
        const auto record = m_colDownloadedUtterances
                                ? m_colDownloadedUtterances->Item(QStringLiteral("U") + sUtteranceID, version.isEmpty() ? QStringLiteral("0") : version)
                                : nullptr;
        // A dictation not in the collection is neither marked as uploaded nor stripped of its
        // files.
        if (!record) {
            trace2(proc.source(), sUtteranceID + QStringLiteral(" is not in the utterance collection."));
            return;
        }
        trace2(proc.source(), QStringLiteral("Marking ") + sUtteranceID + QStringLiteral(" as uploaded."));
        if (m_colUploadedPendingModeUtterances) {
            try {
                // An error while marking is swallowed, so that the dictation is still removed from
                // the cache and its files deleted.
                m_colUploadedPendingModeUtterances->AddCompleteObject(record, record->ConfigFile());
            } catch (const rt::Error&) {
            }
        }
        // The local pointer keeps the object alive once the collection has let go of it. The files
        // go last, after the entry that refers to them.
        RemoveFromDownloadedObjectList(record);
        DeleteAllFilesForUtterance(sUtteranceID, false, true);
    });
}

}  // namespace QNMTState
