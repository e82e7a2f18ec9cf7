// The shutdown in two halves: ShutDown drops what may be dropped and waits for the rest;
// ShutDownDBR, once nothing is pending (or the wait gave up), releases the servers.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"
#include "state/core/lifecycle/modDBR.h"

#include "platform/win/Timers.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "components/idlewatch/clsIdleWatch.h"
#include "state/settings/clsSettings.h"

#include <QCoreApplication>
#include <QFile>

namespace QNMTState {

using ReqServer::clsReqServer;

namespace {

void summary(const QString& source, const QString& message) { modAppTrace::GlobalSummaryLog(source, message); }

constexpr qint32 kInstitutionID = 12, kLocationID = 13, kReleaseEditedDownloadsOnExit = 42;

bool takesLocks(QNC_COMPLETION_ACTION action) {
    using A = QNC_COMPLETION_ACTION;
    return action == A::CA_LISTVIEWDOWNLOAD || action == A::CA_LISTVIEWSOURCECONTROL || action == A::CA_PLAINDOWNLOAD ||
           action == A::CA_RAPIDDOWNLOAD || action == A::CA_RELOCK || action == A::CA_CREATENEWDICTATION;
}

// The timer loop of a server stays blocked only while its queue is examined, whatever fails.
class TimerBlock {
public:
    explicit TimerBlock(clsReqServer& server) : m_server(server) { m_server.SetTimerBlocked(true); }
    ~TimerBlock() { m_server.SetTimerBlocked(false); }
    TimerBlock(const TimerBlock&) = delete;
    TimerBlock& operator=(const TimerBlock&) = delete;

private:
    clsReqServer& m_server;
};

}  // namespace

void clsStateMain::ShutDown() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShutDown"));
    proc.logged([&] {
        proc.step();
        m_bShutDownInProcess = true;
        m_colUserSpecifiedQueue.reset();
        modAppTrace::SetDisplayErrorsToUser(false);
        modAppTrace::CloseProcessMonitor();
        summary(proc.source(), QStringLiteral("QuillonClient ShutDown Started"));
        proc.step();
        if (m_objOptions && !m_objOptions->RoamingOptionsInitialized()) {
            trace::Procedure load(QStringLiteral("clsStateMain.ShutDown"));
            load.logged([&] { m_objOptions->LoadLastDownloadedOptions(); });
        }
        summary(proc.source(), QStringLiteral("QuillonClient After LoadLastDownloadedOptions"));
        summary(proc.source(), QStringLiteral("QuillonClient ShutDown Before ReleaseEditedDownloadsOnExit"));
        // Outside transcription the release takes every download: the user is asked about
        // the work not yet sent first.
        if ((option(kReleaseEditedDownloadsOnExit).compare(QStringLiteral("True"), Qt::CaseInsensitive) != 0 ||
             WorkQueueMode() != WorkQueueModeType::Normal) &&
            m_parts.operations.WarnAboutUnfinishedDocs)
            m_parts.operations.WarnAboutUnfinishedDocs();
        summary(proc.source(), QStringLiteral("QuillonClient ShutDown After ReleaseEditedDownloadsOnExit"));
        ShowShutDownWindow();

        proc.step();
        for (const DBRQUEUE queue : {DBRQUEUE::qNormal, DBRQUEUE::qHighPriority, DBRQUEUE::qUploadPriority})
            SetDBRShutDownProperty(Server(queue));
        RemoveDiscardableRequests(Server(DBRQUEUE::qNormal));
        if (m_colDownloadedUtterances) {
            trace2(QStringLiteral("clsStateMain.Shutdown"), QStringLiteral("m_colDownloadedUtterances is not nothing"));
            if (m_parts.operations.ReleaseUntouchedDownloads) m_parts.operations.ReleaseUntouchedDownloads(false);
        }
        RemoveDiscardableRequests(Server(DBRQUEUE::qHighPriority));
        RemoveDiscardableRequests(Server(DBRQUEUE::qUploadPriority));

        proc.step();
        if (m_colDBRCActions && m_colDBRCActions->Count() > 0) {
            QString pending = QStringLiteral("\r\n");
            for (const auto& record : m_colDBRCActions->NewEnum()) pending += QLatin1Char('\t') + record.ID;
            trace2(proc.source(), QStringLiteral("DBRShutDownWait= true"));
            summary(proc.source(), QStringLiteral("QuillonClient shutdown waiting for %1 pending database requests to complete: ")
                                           .arg(m_colDBRCActions->Count()) +
                                       pending);
            m_bDBRShutDownWait = true;
            // The servers' own time-outs end a request that hangs; this bounds the wait
            // when one never delivers its completion at all.
            m_lShutdownWaitTimer = win::SetTimer(0, 0, win::UINT(kShutdownWaitLimitMs),
                                                 [this](win::HWND, win::UINT, win::ULONG_PTR, win::DWORD) {
                                                     OnShutdownWaitExpired();
                                                 });
            return;
        }
        trace2(proc.source(), QStringLiteral("Calling ShutDownDBR"));
        ShutDownDBR();
    });
}

void clsStateMain::SetDBRShutDownProperty(clsReqServer* objServer) {
    if (objServer) objServer->SetShutDownInProcess(true);
}

void clsStateMain::RemoveDiscardableRequests(clsReqServer* objServer) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RemoveDiscardableRequests"));
    proc.logged([&] {
        if (!objServer || !objServer->DatabaseRequests()) return;
        const auto requests = objServer->DatabaseRequests();
        TimerBlock block(*objServer);
        if (requests->Count() == 0) return;
        const QString sCurrentID = requests->CurrentRequestKey();
        trace2(proc.source(), QStringLiteral("sCurrentID = ") + sCurrentID);
        QStringList noted;
        for (const auto& request : requests->NewEnum()) {
            proc.step();
            trace2(proc.source(), QStringLiteral("Examining ") + request->ID());
            const bool current = request->ID().compare(sCurrentID, Qt::CaseInsensitive) == 0;
            if (request->Discardable()) {
                if (current) {
                    request->TruncateRequest();
                    if (takesLocks(request->CompletionAction())) SetupListOfUndoLocks(*request);
                } else {
                    noted << request->ID();
                    if (m_colDBRCActions && m_colDBRCActions->Exists(request->ID())) m_colDBRCActions->Remove(request->ID());
                    summary(proc.source(), request->Description(DBR_REQUEST_STATE::Discarded));
                }
            } else if (request->Retries() < 1) {
                trace2(proc.source(), request->ID() + QStringLiteral(" is not discardable."));
            } else if (current) {
                trace2(proc.source(), request->ID() + QStringLiteral(" is high priority, currently active and apparently "
                                                                     "retrying.  Tell it that this is the last retry."));
            }
        }
        for (const QString& id : noted) requests->Remove(id);
    });
}

void clsStateMain::SetupListOfUndoLocks(ReqServer::clsDatabaseRequest& objRequest) {
    trace::Procedure proc(QStringLiteral("clsStateMain.SetupListOfUndoLocks"));
    const auto utterances = objRequest.Utterances();
    if (!utterances) return;
    if (!m_colDownloadedUtterances) {
        trace2(proc.source(), QStringLiteral("Creating m_colDownloadedUtterances"));
        m_colDownloadedUtterances = NewUtteranceCollection(DBRQUEUE::qNormal);
    }
    for (const auto& record : utterances->NewEnum()) {
        if (m_colDownloadedUtterances->bfnMatches(record->UtteranceID(), record->locationID(), record->DocumentVersion()))
            continue;
        try {
            trace2(proc.source(), QStringLiteral("Adding utterance %1 for possible unlock.").arg(record->UtteranceID()));
            m_colDownloadedUtterances->AddCompleteObject(
                record, m_sDownloadPath + QLatin1Char('/') +
                            modQuillonClientUtils::sfnFileNameFromUtterance(QString::number(record->UtteranceID())) +
                            QStringLiteral(".cfg"));
        } catch (const rt::Error& error) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Error %1 adding utterance from truncated request to "
                                                                       "m_colDownloadedUtterances:\r\n%2")
                                                            .arg(error.number())
                                                            .arg(error.description()));
        }
    }
}

void clsStateMain::EndShutdownWaitIfDone(const ReqServer::clsDatabaseRequest& objRequest) {
    if (!m_bDBRShutDownWait) return;
    const QString message = objRequest.GlobalErrorMessage();
    // A failed release ends no other: each dictation is given back on its own.
    const bool timedOut = !message.isEmpty() && modQuillonClientUtils::bfnRequestTimeOutMessage(message) &&
                          objRequest.CompletionAction() != QNC_COMPLETION_ACTION::CA_RELEASEDOWNLOADS;
    if (timedOut) {
        // Whatever failed, the releases still go: a lock not given back keeps the dictation
        // from everyone else.
        const QString source = QStringLiteral("clsStateMain.HandleDBRCompletionEvent");
        summary(source, QStringLiteral("While waiting for pending requests to complete during a shutdown, a timeout occured. "
                                       "All pending requests will now be canceled."));
        for (const DBRQUEUE queue : {DBRQUEUE::qNormal, DBRQUEUE::qHighPriority, DBRQUEUE::qUploadPriority})
            AbortAllRequests(Server(queue), objRequest.ID(), true);
    }
    if (m_colDBRCActions && m_colDBRCActions->Count() > 0) return;
    PostShutDownDBR();
}

void clsStateMain::PostShutDownDBR() {
    m_bDBRShutDownWait = false;
    if (m_lShutdownWaitTimer) win::KillTimer(0, std::exchange(m_lShutdownWaitTimer, 0));
    // The second half runs from the event loop, after the completion that ended the wait
    // has returned to its server.
    PostShutDownDBRMessage();
}

void clsStateMain::OnShutdownWaitExpired() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShutDown"));
    proc.logged([&] {
        if (m_lShutdownWaitTimer) win::KillTimer(0, std::exchange(m_lShutdownWaitTimer, 0));
        if (!m_bDBRShutDownWait) return;
        summary(proc.source(), QStringLiteral("Pending requests did not complete within %1 seconds of the shutdown. "
                                              "All pending requests will now be canceled.")
                                   .arg(kShutdownWaitLimitMs / 1000));
        for (const DBRQUEUE queue : {DBRQUEUE::qNormal, DBRQUEUE::qHighPriority, DBRQUEUE::qUploadPriority})
            AbortAllRequests(Server(queue), QString());
        m_bDBRShutDownWait = false;
        ShutDownDBR();
    });
}

void clsStateMain::ShutDownDBR() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShutDownDBR"));
    proc.logged([&] {
        if (m_bServersReleased) return;
        m_bServersReleased = true;
        trace2(proc.source(), QStringLiteral("Entering sub."));
        TellLocksLeftAtExit();
        summary(proc.source(), QStringLiteral("QuillonClient shutting down the RequestBroker."));
        proc.step();
        const auto connection = m_servers[0].connection;
        if (connection && !m_bLoginCanceled && m_objOptions) {
            m_objOptions->ApplyValueToSetting(kLocationID, QString::number(connection->CurrentLocationID()));
            if (!connection->InstitutionID().isEmpty())
                m_objOptions->ApplyValueToSetting(kInstitutionID, connection->InstitutionID());
        }
        if (m_objOptions) {
            trace::Procedure save(QStringLiteral("clsStateMain.ShutDownDBR"));
            save.logged([&] { m_objOptions->SaveLastDownloadedOptions(); });
        }
        proc.step();
        static const char* const names[] = {"m_objReqServer", "m_objPriorityReqServer", "m_objUploadReqServer"};
        modDBR::Destroy();
        std::vector<std::shared_ptr<ReqServer::clsDBRTerminator>> tokens;
        for (std::size_t i = 0; i < m_servers.size(); ++i) {
            auto& slot = m_servers[i];
            if (!slot.server) continue;
            tokens.push_back(slot.server->Terminator());
            m_releasedServers.push_back(slot.server);
            trace2(proc.source(), QStringLiteral("Calling %1.Cleanup").arg(QLatin1String(names[i])));
            ReleaseServer(slot);
        }
        CleanupQuillonClient();
        trace2(proc.source(), QStringLiteral("After CleanupQuillonClient"));
        EraseTempFiles();
        const QString url = connection ? connection->CurrentDatabaseURL() : QString();
        for (auto& slot : m_servers) slot = ServerSlot{};
        m_colDBRCActions.reset();
        m_colDownloadedUtterances.reset();
        trace2(proc.source(), QStringLiteral("CurrentDatabaseURL = ") + url);
        ArmShutDownTimer(url);
        summary(proc.source(), QStringLiteral("QuillonClient shutdown is completed."));
    });
}

// The client library's form handler retires from the event loop and stops the server's
// time-out monitor as it goes, which Cleanup tears down: so the handler goes first, then
// Cleanup, then the server itself, each from the event loop after the one before.
void clsStateMain::ReleaseServer(ServerSlot& slot) {
    slot.sinks.clear();
    slot.server->ShutDownQuillonClientDLL();
    const auto later = [](auto&& call) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<decltype(call)>(call), Qt::QueuedConnection);
    };
    later([later, server = std::move(slot.server)] {
        server->Cleanup();
        later([server] {});
    });
}

void clsStateMain::CleanupQuillonClient() {
    if (m_objStaleDictationTimer) {
        m_staleDictationSink.reset();
        m_objStaleDictationTimer->StopTimer();
        m_objStaleDictationTimer->TearDown();
        m_objStaleDictationTimer.reset();
    }
    if (m_frmLogin) m_frmLogin->Hide();
    m_frmLogin.reset();
    m_colUploadedPendingModeUtterances.reset();
    m_colFailedDownloads.reset();
    m_frmTimers.reset();
    UnloadSessionWindows();
    UnloadMessageWindow();
    m_objDocStateVars.reset();
    m_objInstitutionPrinterList = xml::Node();
    m_objPlayBackWrapper.reset();
    m_completionHandlers.clear();
}

}  // namespace QNMTState
