// Filling the download cache: as many downloads as the cache has room for, each from the
// user's own queue while it holds dictations, else from the server's queue.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "platform/win/Timers.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

using ReqServer::ActionList;

namespace {

// Decides how many dictations may still be fetched and posts one request for each. DownloadNextX
// holds, refuses or trims the number asked for, then calls DownloadNextDictation once per free
// place; that picks the user's queue or the server's, builds a request and hands it to
// PostDownload. m_nNumDownloadsPending joins the two ends: PostDownload raises it and
// nfnNumFilesInCache starts counting from it. Calls that come during certain uploads wait in
// m_heldRefills until ReleaseHeldRefills sends them on. When the user's own queue and the cache
// are both empty, CheckDownloadQueueType has the user choose the next source.
void trace4(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlHEAVYDEBUG);
}

// ActionList stores plain qint32 codes, so the enum value is converted here, in one place.
void add(ActionList& actions, DBR_REQUEST_TYPE action) { actions.push_back(qint32(action)); }

}  // namespace

// Posts the smaller of the number asked for and the free places. With a cache size of 5 and 3
// dictations counted, asking for 4 posts 2 and asking for 1 posts 1. A number below 1 is logged
// and ends the call.
void clsStateMain::DownloadNextX(qint16 nNumSpecifiedToDownload, bool bShowProgress, bool bRapidCacheRefresh) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.DownloadNextX"));
    proc.topLevel([&] {
        proc.step();
        // Tested before any room is worked out: a held call keeps the number it came with, and the
        // free places are counted afresh when it runs again.
        if (!m_refillAfterUploadOf.empty()) {
            // The server's queue still offers a dictation whose upload is checking it out.
            trace2(proc.source(), QStringLiteral("Download held until the upload of an unlocked dictation has ended."));
            HoldRefill(nNumSpecifiedToDownload, bShowProgress, bRapidCacheRefresh);
            return;
        }
        if (bfnCacheWaitsForRoom()) {
            // Her Get Next is told why nothing comes, and waits no longer.
            if (bRapidCacheRefresh) {
                TellDiskFull(QStringLiteral("no dictation can be downloaded"));
                Fire_NoFileDownloaded();
            }
            return;
        }
        if (nNumSpecifiedToDownload < 1) {
            modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("Number of downloads specified to fill cache: ") +
                                                             QString::number(nNumSpecifiedToDownload));
            return;
        }
        // The count includes downloads posted but not yet arrived, so two calls in quick
        // succession do not fill the same places twice.
        const qint32 count = nfnNumFilesInCache().toInt();
        const QString asked = QString::number(nNumSpecifiedToDownload);
        if (count >= m_nCacheSize) {
            trace2(proc.source(), QStringLiteral("Called to download next ") + asked + QStringLiteral(", but the cache was full."));
            // A full cache must not keep the release check from running, so it is made on this
            // path as well as after posting.
            CheckOnCurRelInfo();
            return;
        }
        const qint32 room = m_nCacheSize - count;
        qint32 toPost = nNumSpecifiedToDownload;
        // An equal number takes the other branch: 2 asked with room for 2 still posts 2, only the
        // trace text differs.
        if (nNumSpecifiedToDownload < room) {
            trace2(proc.source(), QStringLiteral("Called to download next ") + asked);
        } else {
            toPost = room;
            trace2(proc.source(), QStringLiteral("Called to download next ") + asked + QStringLiteral(", but only ") +
                                      QString::number(room) + QStringLiteral(" files are needed to fill the cache."));
        }
        UnloadHighPriorityMessage();
        // toPost is an upper limit. Each pass takes one record from the user's queue, so with 1
        // record left and toPost at 3 the second and third pass post nothing; they do not turn to
        // the server's queue.
        for (qint32 i = 1; i <= toPost; ++i) {
            proc.step();
            trace2(proc.source(), QStringLiteral("Posting download %1 of %2").arg(i).arg(toPost));
            DownloadNextDictation(bShowProgress, bRapidCacheRefresh);
        }
        trace4(proc.source(), QStringLiteral("m_nNumDownloadsPending is now %1").arg(m_nNumDownloadsPending));
        CheckOnCurRelInfo();
    });
}

void clsStateMain::HoldRefill(qint16 count, bool showProgress, bool rapid) {
    // The arguments are kept untrimmed, so that the release can repeat the call exactly as it was
    // made.
    m_heldRefills.push_back({count, showProgress, rapid});
    // The user's Get Next waits: the status bar says for what.
    if (rapid && m_sWaitNotice.isEmpty()) {
        // Lists every upload being waited for: ids 12 and 15 appear in the notice as "12, 15".
        QStringList uploads;
        for (const qint32 id : m_refillAfterUploadOf) uploads << QString::number(id);
        ShowWaitNotice(QStringLiteral("Your next dictation will download once the upload of dictation %1 has ended. Please wait...")
                           .arg(uploads.join(QStringLiteral(", "))));
    }
    // One timer serves all held calls. Its time runs from the first of them, and later ones do not
    // extend it.
    if (m_refillHoldTimer) return;
    // An upload whose completion never comes must not hold the user's Get Next for the session.
    m_refillHoldTimer = win::SetTimer(0, 0, win::UINT(UploadTimeOutMs()), [this](win::HWND, win::UINT, win::ULONG_PTR, win::DWORD) {
        trace2(QStringLiteral("clsStateMain.HoldRefill"), QStringLiteral("The upload's time-out has passed: held downloads go."));
        // Cleared before the release: while an id is left in here, DownloadNextX would put the
        // released calls straight back on hold.
        m_refillAfterUploadOf.clear();
        ReleaseHeldRefills();
    });
}

void clsStateMain::ReleaseHeldRefills() {
    // A Windows timer keeps firing until it is killed. Zeroing the member at the same time lets
    // the next HoldRefill start a new one.
    if (m_refillHoldTimer) win::KillTimer(0, std::exchange(m_refillHoldTimer, 0));
    ShowWaitNotice(QString());
    // The list is emptied before the first call goes out. A call that is held again then lands in
    // the fresh list and not in the one being walked.
    for (const HeldRefill& refill : std::exchange(m_heldRefills, {}))
        m_parts.operations.DownloadNextX(refill.count, refill.showProgress, refill.rapid);
}

// Dictations opened in this session, waiting to be loaded again or being uploaded do not
// count: the cache is there for the next fresh one.
QVariant clsStateMain::nfnNumFilesInCache() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.nfnNumFilesInCache"));
    // Without a collection the result is an invalid QVariant, which toInt() in the callers here
    // reads as 0.
    return proc.topLevel([&]() -> QVariant {
        if (!m_colDownloadedUtterances) {
            modAppTrace::GlobalErrorsLog(QStringLiteral("nfnNumFilesInCache"), QStringLiteral("m_colDownloadedUtterances Is Nothing"));
            return {};
        }
        trace4(proc.source(), QStringLiteral("m_nNumDownloadsPending = %1").arg(m_nNumDownloadsPending));
        // Downloads on their way take up room already. With 2 pending and 4 records, of which 1
        // was opened in this session and 1 is being uploaded, the result is 2 + 2 = 4.
        qint16 count = m_nNumDownloadsPending;
        for (const auto& record : m_colDownloadedUtterances->NewEnum()) {
            if (record->LoadedDuringThisSession() || record->ScheduledForReload() || record->UploadPending()) continue;
            ++count;
            trace4(proc.source(), QStringLiteral("Utterance %1 was not loaded in this session is not a pending upload.")
                                      .arg(record->UtteranceID()));
        }
        trace2(proc.source(), QStringLiteral("Returning %1").arg(count));
        return QVariant::fromValue(count);
    });
}

void clsStateMain::DownloadNextDictation(bool bShowProgress, bool bRapidCacheRefresh) {
    trace::Procedure proc(QStringLiteral("clsStateMain.DownloadNextDictation"));
    proc.inner([&] {
        // A missing queue and an empty one mean different things. Null stands for the server's
        // queue; an existing queue with no records left posts nothing, and stays the chosen source
        // until CheckDownloadQueueType or SetUserSpecifiedQueue changes it.
        if (!m_colUserSpecifiedQueue)
            DownloadNextInServletQueue(bShowProgress, bRapidCacheRefresh, false);
        else if (m_colUserSpecifiedQueue->Count() > 0)
            DownloadNextInUserQueue(bRapidCacheRefresh);
    });
}

bool clsStateMain::IsMTReviewEnabledMode() const {
    // Only the word True switches an option on, in any letter case; "1" or an empty value counts
    // as off. One of the two options is enough.
    const auto enabled = [this](qint32 id) { return option(id).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0; };
    return enabled(kEnabledForMTReviewOriginal) || enabled(kEnabledForMTReviewCurrent);
}

// Adds what a reviewer needs besides the dictation; modes other than RDR and PendingListReview get
// nothing. The two queues differ: in RDR mode without MT review, the user's queue asks for
// DBR_DOWNLOADQAG alone, while the server's queue asks for DBR_GETDICTPERMISSIONS too.
void clsStateMain::AddReviewModeActions(ActionList& actions, bool bUserQueue, WorkQueueModeType mode) {
    const bool mtReview = IsMTReviewEnabledMode();
    const bool rdr = mode == WorkQueueModeType::RDR;
    const bool pendingReview = mode == WorkQueueModeType::PendingListReview;
    if (bUserQueue) {
        if (rdr) {
            add(actions, DBR_REQUEST_TYPE::DBR_DOWNLOADQAG);
            if (mtReview) add(actions, DBR_REQUEST_TYPE::DBR_GETDICTPERMISSIONS);
        } else if (pendingReview) {
            // Asked for in this mode whether MT review is on or not; the two requests below depend
            // on it.
            add(actions, DBR_REQUEST_TYPE::DBR_GETDICTATIONINFO);
            if (mtReview) {
                add(actions, DBR_REQUEST_TYPE::DBR_DOWNLOADQAG);
                add(actions, DBR_REQUEST_TYPE::DBR_GETDICTPERMISSIONS);
            }
        }
    } else if (rdr || (pendingReview && mtReview)) {
        add(actions, DBR_REQUEST_TYPE::DBR_DOWNLOADQAG);
        add(actions, DBR_REQUEST_TYPE::DBR_GETDICTPERMISSIONS);
    }
    if ((rdr || pendingReview) && AppConsoleSettings()->PendingReasonInterface() == PendingReasonInterfaceType::v10Interface)
        add(actions, DBR_REQUEST_TYPE::DBR_DOWNLOADPENDINGREASONS);
}

void clsStateMain::AddModeActions(ActionList& actions, bool bUserQueue, WorkQueueModeType mode) {
    AddReviewModeActions(actions, bUserQueue, mode);
    // Added in every mode and always last. A server download outside the review modes therefore
    // asks for refresh, checkout, download and header, in that order.
    add(actions, HeaderAction());
}

// Counted as pending only once queued: a download that was not posted never completes.
bool clsStateMain::PostDownload(std::shared_ptr<ReqServer::clsRequestSpec>& objRequestSpec, bool bRapidCacheRefresh) {
    // The completion action is the only place where the rapid flag enters the request; the
    // specification is the same for both kinds.
    const bool posted = PostDBR(objRequestSpec,
                                bRapidCacheRefresh ? QNC_COMPLETION_ACTION::CA_RAPIDDOWNLOAD : QNC_COMPLETION_ACTION::CA_PLAINDOWNLOAD,
                                DBRQUEUE::qNormal);
    if (posted) ++m_nNumDownloadsPending;
    trace4(QStringLiteral("clsStateMain.DownloadNextDictation"), QStringLiteral("m_nNumDownloadsPending = %1").arg(m_nNumDownloadsPending));
    return posted;
}

// The request names no dictation: it asks the server to refresh the queue and check out one
// dictation from it. Nothing here looks at the free places, which is up to the caller.
void clsStateMain::DownloadNextInServletQueue(bool bShowProgress, bool bRapidCacheRefresh, bool bHighPriority) {
    trace::Procedure proc(QStringLiteral("clsStateMain.DownloadNextInServletQueue"));
    proc.inner([&] {
        proc.step();
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        auto workQueue = NewWorkQueue(DBRQUEUE::qNormal);
        if (!spec || !workQueue) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        // Read once for the request: each reading looks the option up in the settings.
        const WorkQueueModeType mode = WorkQueueMode();
        // One dictation per request keeps m_nNumDownloadsPending, raised by one per post, in step
        // with the number of dictations expected.
        workQueue->SetNumToRetrieve(1);
        workQueue->SetRetrieveLocked(0);
        workQueue->SetWorkQueueMode(qint16(mode));
        // Without loaded options the level required is 1. An ordinary download sets no level at
        // all.
        if (bHighPriority) workQueue->SetHighPriorityLevelRequired(m_objOptions ? m_objOptions->HighPriorityLevel() : 1);
        ActionList actions;
        add(actions, DBR_REQUEST_TYPE::DBR_REFRESH);
        add(actions, DBR_REQUEST_TYPE::DBR_CHECKOUT);
        add(actions, DBR_REQUEST_TYPE::DBR_DOWNLOAD);
        AddModeActions(actions, false, mode);
        spec->SetActions(actions);
        spec->SetWorkQueue(workQueue);
        spec->SetShowProgress(bShowProgress);
        spec->SetLocation(CurrentLocation());
        if (mode == WorkQueueModeType::RDR) {
            // The two names are parameters of the refresh, not of the download. With no work queue
            // window open they are sent as empty strings, so the parameters are present either
            // way.
            const auto parameters = spec->GenericRequests()->Add(DBR_REQUEST_TYPE::DBR_REFRESH)->Parameters();
            parameters->Add(m_frmWorkQueueList ? m_frmWorkQueueList->CurrentRDRTranscriptionist() : QString(),
                            QStringLiteral("rdrTranscriptionist"));
            parameters->Add(m_frmWorkQueueList ? m_frmWorkQueueList->CurrentRDRReviewer() : QString(),
                            QStringLiteral("rdrReviewer"));
        }
        proc.step();
        PostDownload(spec, bRapidCacheRefresh);
    });
}

// Downloads one known dictation, passed along as a collection holding just that record. Hence
// there is no DBR_REFRESH among the actions, unlike in DownloadNextInServletQueue.
void clsStateMain::DownloadNextInUserQueue(bool bRapidCacheRefresh) {
    trace::Procedure proc(QStringLiteral("clsStateMain.DownloadNextInUserQueue"));
    proc.inner([&] {
        proc.step();
        const auto record = m_colUserSpecifiedQueue->Item(QStringLiteral("1"), QString());
        if (!record) return;
        record->SetInUserSpecifiedQueue(true);
        auto collection = NewUtteranceCollection(DBRQUEUE::qNormal);
        auto spec = NewRequestSpec(DBRQUEUE::qNormal);
        auto workQueue = NewWorkQueue(DBRQUEUE::qNormal);
        // Checked before the record leaves the queue, so an error raised here does not cost the
        // user that entry.
        if (!collection || !spec || !workQueue) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        collection->AddCompleteObject(record, QString());
        // Taken out at once and not on completion; otherwise the next pass of the loop in
        // DownloadNextX would ask for the same dictation again.
        m_colUserSpecifiedQueue->Remove(record->ID(), record->DocumentVersion());
        const WorkQueueModeType mode = WorkQueueMode();
        workQueue->SetWorkQueueMode(qint16(mode));
        workQueue->SetNumToRetrieve(1);
        ActionList actions;
        add(actions, DBR_REQUEST_TYPE::DBR_CHECKOUT);
        add(actions, DBR_REQUEST_TYPE::DBR_DOWNLOAD);
        AddModeActions(actions, true, mode);
        spec->SetActions(actions);
        spec->SetUtterances(collection);
        spec->SetWorkQueue(workQueue);
        spec->SetLocation(CurrentLocation());
        proc.step();
        PostDownload(spec, bRapidCacheRefresh);
    });
}

// Goes straight to the server's queue, even while the user has a queue of their own, and skips the
// hold and the room checks of DownloadNextX. The download still counts as pending once posted.
void clsStateMain::TryToGetHighPriorityDictation() {
    trace::Procedure proc(QStringLiteral("clsStateMain.TryToGetHighPriorityDictation"));
    proc.inner([&] {
        UnloadHighPriorityMessage();
        DownloadNextInServletQueue(false, false, true);
    });
}

DBR_REQUEST_TYPE clsStateMain::HeaderAction() {
    const QString source = QStringLiteral("clsStateMain.HeaderAction");
    trace2(source, m_bUsingOldServlet ? QStringLiteral("Using DBR_TEMPLATEREQUEST") : QStringLiteral("Using DBR_GETHEADER"));
    return m_bUsingOldServlet ? DBR_REQUEST_TYPE::DBR_TEMPLATEREQUEST : DBR_REQUEST_TYPE::DBR_GETHEADER;
}

void clsStateMain::CheckOnCurRelInfo() {
    trace::Procedure proc(QStringLiteral("clsStateMain.CheckOnCurRelInfo"));
    proc.inner([&] {
        if (m_bReleaseCheckDone) return;
        // Set before the work starts, so a further call, even one made while this one is running,
        // does not post the request twice.
        m_bReleaseCheckDone = true;
        if (m_parts.operations.CleanupOldInstalls) m_parts.operations.CleanupOldInstalls();
        PostGetCurRelInfoRequest(false);
    });
}

void clsStateMain::SetUserSpecifiedQueue(const std::shared_ptr<ReqServer::clsUtterances>& colQueue) {
    // A null argument drops the user's queue, which sends DownloadNextDictation back to the
    // server. A queue taken over here is shared with the caller, not copied, so records removed by
    // later downloads vanish from the caller's collection too.
    if (!m_colUserSpecifiedQueue || m_colUserSpecifiedQueue->Count() == 0 || !colQueue) {
        m_colUserSpecifiedQueue = colQueue;
        return;
    }
    // Merging keeps what is already queued. If dictation 10 is queued and 10 and 11 come in, only
    // 11 is added; the same number with another document version counts as a different entry.
    for (const auto& record : colQueue->NewEnum())
        if (!m_colUserSpecifiedQueue->UtterancePresent(record->ID(), record->DocumentVersion()))
            m_colUserSpecifiedQueue->AddCompleteObject(record, record->ConfigFile());
}

void clsStateMain::CheckDownloadQueueType() {
    trace::Procedure proc(QStringLiteral("clsStateMain.CheckDownloadQueueType"));
    proc.inner([&] {
        if (!m_colUserSpecifiedQueue) return;
        // The cache count includes pending downloads, so the user is not asked while one is still
        // on its way.
        if (m_colUserSpecifiedQueue->Count() == 0 && nfnNumFilesInCache().toInt() == 0) {
            ShowQueueChooser();
            return;
        }
        if (m_nNumDownloadsPending > 0) {
            QString none;
            NextFileDownloaded.fire(none);
        }
    });
}

// Acts on the number returned by the chooser: below 0 it could not be shown, 0 means the user's
// own queue, 1 the server's, and anything else stops downloads. Its trace entries carry the name
// of DownloadNextDictation.
void clsStateMain::ShowQueueChooser() {
    const QString source = QStringLiteral("clsStateMain.DownloadNextDictation");
    QString none;
    trace2(source, QStringLiteral("Showing dialog modally."));
    const qint32 choice = m_parts.operations.ChooseNextQueue();
    if (choice < 0) {
        modAppTrace::GlobalErrorsLog(source, QStringLiteral("Error 91 while loading Queue Manager: the queue chooser could not be shown."));
    } else {
        trace2(source, QStringLiteral("Returning from showing dialog modally."));
        if (choice == 0) {
            if (m_parts.operations.ShowQueue) m_parts.operations.ShowQueue(true);
            m_bUserStoppedDownloads = false;
            // The queue is read again only after the queue window had its turn, since its content
            // decides the outcome: closing the window with nothing chosen counts as stopping
            // downloads.
            if (!m_colUserSpecifiedQueue)
                modAppTrace::GlobalErrorsLog(source, QStringLiteral("After choosing to specify their own queue, "
                                                                    "m_colUserSpecifiedQueue is uninitialized."));
            else if (m_colUserSpecifiedQueue->Count() == 0)
                m_bUserStoppedDownloads = true;
            else
                trace2(source, QStringLiteral("Chose %1 dictations for their queue.").arg(m_colUserSpecifiedQueue->Count()));
            NextFileDownloaded.fire(none);
        } else if (choice == 1) {
            m_bUserStoppedDownloads = false;
            // Without a queue object DownloadNextDictation takes the server's branch again.
            m_colUserSpecifiedQueue.reset();
            NextFileDownloaded.fire(none);
        } else {
            trace2(source, QStringLiteral("User chose to stop downloads for now."));
            NextFileDownloaded.fire(none);
            m_bUserStoppedDownloads = true;
        }
    }
    NextFileDownloaded.fire(none);
}

}  // namespace QNMTState
