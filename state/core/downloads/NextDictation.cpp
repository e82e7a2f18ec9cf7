// The editor's get-next: the most urgent cached dictation not yet opened in this session,
// earliest downloaded first among equals; and the dictation made current when it is loaded.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

using ReqServer::clsUtteranceObject;

namespace {

QString trueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Lookups in the downloaded collection take a version beside the id, so a dictation whose config
// file gives none is looked up under "0".
QString versionOf(const QString& sUtteranceID) {
    const QString version = modQuillonClientUtils::GetDocVersionFromConfigFile(sUtteranceID);
    return version.isEmpty() ? QStringLiteral("0") : version;
}

// Whether candidate is to be edited before best.
bool comesFirst(const clsUtteranceObject& candidate, const clsUtteranceObject& best) {
    // The lower number is the more urgent, and the comparison is by value, not text: 9 comes
    // before 10. Both texts must be numeric; the scan in objfnNextUtteranceToLoad sees to that
    // before it calls here.
    const double priority = rt::CDbl(candidate.Priority()), bestPriority = rt::CDbl(best.Priority());
    if (priority < bestPriority) return true;
    if (priority != bestPriority) return false;
    if (candidate.ScheduledForReload() && !best.ScheduledForReload()) return true;
    // If either time cannot be read, or both are the same, the answer is false and the dictation
    // already chosen keeps its place.
    const auto downloaded = rt::parseDate(candidate.DownloadTime()), bestDownloaded = rt::parseDate(best.DownloadTime());
    return downloaded && bestDownloaded && *downloaded < *bestDownloaded;
}

}  // namespace

// Gives the name of the document to open, or an empty string when there is nothing to open or the
// user has first to build a queue. The caller gets no reason with the empty string; where there is
// one to tell, a box has told it.
QVariant clsStateMain::sfnNextFileToEdit() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.sfnNextFileToEdit"));
    return proc.topLevel([&]() -> QVariant {
        trace2(proc.source(), QStringLiteral("Entering function"));
        if (NeedToConstructRDRWorkqueue(true)) return QString();
        proc.step();
        if (m_colDownloadedUtterances && m_colDownloadedUtterances->Count() > 0) {
            // The collection can hold dictations and still yield none, when each is opened already
            // or on its way up; control then goes on to the connection check below.
            if (const auto next = objfnNextUtteranceToLoad()) {
                const QString file = sfnFileRootFromUtteranceID(QString::number(next->UtteranceID())) + QStringLiteral(".doc");
                trace2(proc.source(), QStringLiteral("Returning: ") + file);
                // More downloads are asked for as a dictation is handed out, not when the cache
                // has run dry, so they can arrive while the user works on this one.
                DownloadNextX(m_nCacheSize, false, false);
                return file;
            }
        }
        trace2(proc.source(), QStringLiteral("Returning empty string"));
        proc.step();
        const auto server = Server(DBRQUEUE::qNormal);
        // The box is for a lost connection only: without a server object, or while a shutdown is
        // being waited for, the empty answer goes back without it.
        if (server && !server->ConnectionActive() && !m_bDBRShutDownWait) {
            // The flag and the event come before the box, so both are already out while the user
            // is reading it.
            m_bCommunicationsWarningRaised = true;
            if (!m_bUIDisabled) Fire_NoFileDownloaded();
            modAppTrace::MsgBox(QStringLiteral("Quillon MT is currently unable to connect from your site to the Kestrel | Norvane "
                                               "database.\r\nAs a result, it cannot retrieve any more dictations for you to work "
                                               "on.\r\nYou can either shut down Quillon MT now, or wait while Quillon MT attempts "
                                               "to reestablish a connection.\r\nPlease contact your administrator or Kestrel | "
                                               "Norvane representative."),
                                0x1000, kCommunicationsWarningTitle);
            return QString();
        }
        CheckDownloadQueueType();
        return QString();
    });
}

// One pass over the whole collection keeps the best record met so far, and null comes back when
// none qualifies. The pass also repairs records on its way: it fills in an unusable priority and a
// missing download time, and both changes stay on the record.
std::shared_ptr<clsUtteranceObject> clsStateMain::objfnNextUtteranceToLoad() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.objfnNextUtteranceToLoad"));
    // This is a reference into the shared trace settings, so the change reaches other code that
    // traces during the scan. The old value is put back after the scan; the returns inside the
    // lambda leave only the lambda, so they still come to that line.
    auto& level = m_context->appTrace().traceLevel;
    const qint32 remembered = level;
    level = qint32(TRACE_LEVEL::tlHEAVYDEBUG);
    auto best = proc.topLevel([&] {
        std::shared_ptr<clsUtteranceObject> chosen;
        bool cycled = false;
        while (true) {
            if (m_colDownloadedUtterances)
                for (const auto& record : m_colDownloadedUtterances->NewEnum()) {
                    proc.step();
                    trace2(proc.source(), QStringLiteral("Examining utterance %1. Priority = ").arg(record->UtteranceID()) +
                                              record->Priority() + QStringLiteral(". DownloadTime = ") + record->DownloadTime());
                    trace2(proc.source(), chosen ? QStringLiteral("Current utterance %1. Priority = ").arg(chosen->UtteranceID()) +
                                                       chosen->Priority() + QStringLiteral(". DownloadTime = ") +
                                                       chosen->DownloadTime()
                                                 : QStringLiteral("Current utterance is uninitialized."));
                    // Text that is no number, such as "STAT", would not convert in comesFirst. As
                    // 99 it sorts behind a dictation of priority 5 and can still be chosen when
                    // nothing more urgent is left.
                    if (!rt::IsNumeric(record->Priority())) record->SetPriority(QStringLiteral("99"));
                    // A record without a time is stamped with the present one, which places it
                    // behind those of its priority that came earlier. The stamp stays on the
                    // record, so later scans find it there and do not log it again.
                    if (record->DownloadTime().isEmpty()) {
                        record->SetDownloadTime(rt::CStr(rt::Now()));
                        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Utterance %1 did not have a download time.")
                                                                        .arg(record->UtteranceID()),
                                                     4);
                    }
                    const bool uploaded = bfnAlreadyUploadedInPendingMode(*record);
                    trace2(proc.source(), QStringLiteral("Utterance = ") + record->ID() +
                                              QStringLiteral(". bfnAlreadyUploadedInPendingMode(objUtterance) = ") + trueFalse(uploaded) +
                                              QStringLiteral(". Loaded in this session: ") + trueFalse(record->LoadedDuringThisSession()));
                    // A dictation opened in this session is left out unless it is scheduled for
                    // reload, which brings a postponed one back. A pending or finished upload
                    // leaves it out even then.
                    const bool skip = record->UploadPending() ||
                                      (record->LoadedDuringThisSession() && !record->ScheduledForReload()) || uploaded;
                    // The first record that qualifies is taken as it is, and later ones must beat
                    // it. With priorities 3, 1 and 1 in that order, the second replaces the first,
                    // and the third wins only on its reload mark or an earlier download time.
                    if (!skip && (!chosen || comesFirst(*record, *chosen))) chosen = record;
                    trace2(proc.source(), chosen ? QStringLiteral("After examination, curUtterance = %1").arg(chosen->UtteranceID())
                                                 : QStringLiteral("After examination, curUtterance is Nothing."));
                }
            // The question below is put once at most: after the second pass cycled ends the loop,
            // even with nothing chosen. A user without leave for offline work is not asked and
            // simply gets null.
            if (chosen || cycled || !modQuillonClientUtils::bfnAuthorizedForOfflineWork(m_sTranscriptionist, m_sPassword))
                break;
            cycled = true;
            if (modAppTrace::MsgBox(QStringLiteral("You have already loaded all the dictations downloaded on your disk.  Do "
                                                   "you want to begin cycling through them again?"),
                                    4) != 6)
                break;
            // Clearing the marks lets the second pass take dictations already opened. Those with a
            // pending or finished upload stay left out, so the pass can still come back empty.
            for (const auto& record : m_colDownloadedUtterances->NewEnum()) record->SetLoadedDuringThisSession(false);
        }
        if (chosen) chosen->SetInUserSpecifiedQueue(false);
        return chosen;
    });
    level = remembered;
    return best;
}

// Makes a cached dictation the current one. On a refusal it returns false with the reason in
// sErrorDetails, and the record's marks and the current dictation stay as they were. On success
// the caller can open the file: the marks, the current id, the audio range and the original
// settings are in place.
bool clsStateMain::PrepareUtteranceObjectForLoading(const QString& sUtteranceID, QString& sErrorDetails,
                                                    bool bInsertingHoldNote) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PrepareUtteranceObjectForLoading"));
    return proc.logged([&] {
        proc.step();
        // The user is opening the very dictation the prompt may be offering, so that prompt has
        // nothing left to ask. This comes before the checks, so the prompt goes even if the load
        // is then refused.
        CloseHighPriorityMessageIfNecessary(sUtteranceID);
        const auto record =
            m_colDownloadedUtterances ? m_colDownloadedUtterances->Item(QStringLiteral("U") + sUtteranceID, versionOf(sUtteranceID))
                                      : nullptr;
        if (!record) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve utterance ") + sUtteranceID);
            sErrorDetails = QStringLiteral("The dictation is no longer downloaded.");
            return false;
        }
        // A dictation on its way up must not change under the upload. One being amended is let
        // through, as is a dictation in RDR mode.
        if (record->UploadPending() && !record->IsBeingAmended() && WorkQueueMode() != WorkQueueModeType::RDR) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("User attempting to load a dictation which is in the midst of being uploaded."));
            sErrorDetails = QStringLiteral("The dictation has already been uploaded.");
            return false;
        }
        proc.step();
        // For a hold note the record is loaded without telling the server that work on the
        // dictation has started.
        if (!bInsertingHoldNote) PostUtteranceLoadNotification(*record);
        record->SetInUserSpecifiedQueue(false);
        // These two marks work together: loaded and no longer scheduled for reload, the dictation
        // is passed over by the next scan for work. Were the reload mark left on, get-next would
        // offer it again.
        record->SetLoadedDuringThisSession(true);
        record->SetScheduledForReload(false);
        trace2(proc.source(), QStringLiteral("Before SetCurrentPriority. Utterance: %1. Priority: ").arg(record->UtteranceID()) +
                                  record->Priority());
        // This must come before the id is written to disk below, because that step writes
        // whichever dictation is current.
        SetCurrentUtterancePriority(QString::number(record->UtteranceID()), record->Priority());
        proc.step();
        // Its audio range, and its files as they were before editing (a split builds on them).
        InitAudioOffsets(*record);
        SaveOriginalDictationSettings(*record);
        SaveCurrentUtteranceIDToDisk();
        return true;
    });
}

// Tells the server that the user has started on a dictation. The request is posted and not waited
// for; the answer is dealt with in HandleUtteranceLoadNotification, by which time another
// dictation may be current.
void clsStateMain::PostUtteranceLoadNotification(const clsUtteranceObject& objUtterance) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.PostUtteranceLoadNotification"));
    proc.logged([&] {
        const auto server = Server(DBRQUEUE::qHighPriority);
        auto collection = NewUtteranceCollection(DBRQUEUE::qHighPriority);
        auto spec = NewRequestSpec(DBRQUEUE::qHighPriority);
        auto workQueue = NewWorkQueue(DBRQUEUE::qUploadPriority);
        if (!server || !collection || !spec || !workQueue)
            rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        // The request carries a new record with just these five fields, so the cached record is
        // not itself in the request. The answer therefore has to be matched to the dictation by
        // id.
        auto copy = server->NewUtteranceObject();
        copy->SetUtteranceID(objUtterance.UtteranceID());
        copy->SetlocationID(objUtterance.locationID());
        copy->SetStatus(objUtterance.Status());
        copy->SetConfigFile(objUtterance.ConfigFile());
        copy->SetDocumentVersion(objUtterance.DocumentVersion());
        collection->AddCompleteObject(copy, objUtterance.ConfigFile());
        workQueue->SetWorkQueueMode(qint16(WorkQueueMode()));
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_LOADNOTIFICATION)});
        spec->SetUtterances(collection);
        spec->SetWorkQueue(workQueue);
        spec->SetShowProgress(false);
        spec->SetLocation(CurrentLocation());
        // With no retries a notice that fails is given up; the user's work does not depend on it.
        spec->SetMaxRetries(0);
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_LOADNOTIFICATION, DBRQUEUE::qHighPriority);
    });
}

// Tells the server that viewing of a reviewed dictation has ended. The given record itself goes
// into the request, not a copy, and it must not be null.
void clsStateMain::RDREndView(const std::shared_ptr<clsUtteranceObject>& objUtterance) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RDREndView"));
    proc.logged([&] {
        auto collection = NewUtteranceCollection(DBRQUEUE::qUploadPriority);
        auto spec = NewRequestSpec(DBRQUEUE::qUploadPriority);
        auto workQueue = NewWorkQueue(DBRQUEUE::qNormal);
        if (!collection || !spec || !workQueue) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        collection->AddCompleteObject(objUtterance, objUtterance->ConfigFile());
        workQueue->SetWorkQueueMode(qint16(WorkQueueMode()));
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_RDR_ENDVIEWING)});
        spec->SetUtterances(collection);
        spec->SetWorkQueue(workQueue);
        spec->SetShowProgress(false);
        spec->SetLocation(CurrentLocation());
        PostDBR(spec, QNC_COMPLETION_ACTION::CA_RELEASEDOWNLOADS, DBRQUEUE::qUploadPriority);
    });
}

// True when three things hold together: RDR mode, no user-specified queue, and the right to view
// others' reviews. A queue that exists but is empty counts as built; RDRQueueAvailable deals with
// that one. With bShowMessage false the question is answered without a box.
bool clsStateMain::NeedToConstructRDRWorkqueue(bool bShowMessage) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.NeedToConstructRDRWorkqueue"));
    return proc.logged([&] {
        if (WorkQueueMode() != WorkQueueModeType::RDR || m_colUserSpecifiedQueue || !m_bCanViewOtherMTReviews) return false;
        if (bShowMessage)
            modAppTrace::MsgBox(QStringLiteral("In order for you to retrieve reviewed documents for the selected transcriptionist, "
                                               "you must use the workqueue grid (available via the Alt-Q shortcut) to construct "
                                               "a workqueue.\r\n\r\n(Once the workqueue grid is displayed, you can create a "
                                               "workqueue by selecting the documents you want to retrieve and then clicking the "
                                               "red \"Q\" button.)"),
                                4096);
        return true;
    });
}

bool clsStateMain::RDRQueueAvailable() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RDRQueueUnavailable"));
    return proc.logged([&] {
        // Without the work queue window the name is empty, so a named user is not taken for the
        // one selected and the queue decides below.
        const QString other = m_frmWorkQueueList ? m_frmWorkQueueList->CurrentRDRTranscriptionist() : QString();
        // The user's own reviewed dictations need no queue built by hand.
        if (m_sTranscriptionist.compare(other, Qt::CaseInsensitive) == 0) return true;
        if (!m_colUserSpecifiedQueue) {
            modAppTrace::MsgBox(QStringLiteral("To retrieve reviewed dictations for another transcriptionist, you must create a "
                                               "user-specified queue.\r\n\r\nTo do this, press Alt-Q to go into the "
                                               "\"Dictations in Queue\" dialog.  Then select the dictations you want to view "
                                               "and press Alt-Q again to create a workqueue composed of those dictations."),
                                4096);
            return false;
        }
        // An empty queue is told apart from a missing one: the user did build it and has fetched
        // all of it, so the box below asks for a new queue.
        if (m_colUserSpecifiedQueue->Count() > 0) return true;
        modAppTrace::MsgBox(QStringLiteral("You have retrieved all the dictations in the queue which you constructed.  To "
                                           "retrieve more reviewed dictations for this transcriptionist, please create a new "
                                           "queue and add more dictations to it."),
                            4096);
        return false;
    });
}

// The crash handler reads which dictation was open: its record file, or two blanks.
void clsStateMain::SaveCurrentUtteranceIDToDisk() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.SaveCurrentUtteranceIDToDisk"));
    proc.logged([&] {
        // The blanks overwrite the name written for the last dictation; otherwise a closed
        // dictation would still be taken for the open one.
        const QString line = m_sCurrentlyEditedUtterance.isEmpty()
                                 ? QStringLiteral("  ")
                                 : sfnFileRootFromUtteranceID(m_sCurrentlyEditedUtterance) + QStringLiteral(".cfg");
        trace2(proc.source(), QStringLiteral("Writing current cfg file path to disk: ") + line);
        const QString file = modAppTrace::CurrentUtteranceIDConfigFile();
        // The file is replaced in one step, so a crash in the middle of the write does not leave
        // half a name for the handler to read.
        if (!win::replaceFileAtomically(file, (line + QStringLiteral("\r\n")).toUtf8()))
            rt::raise(75, QStringLiteral("Path/File access error: ") + file);
    });
}

}  // namespace QNMTState
