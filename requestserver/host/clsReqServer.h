#pragma once
// The request server object. Three run in the editor's process, each with its own trace
// context, queue, timer window, form handler, time-out monitor and global reference, as
// three server processes would have them.
#include "clientlib/ClientParts.h"
#include "clsDBRTerminator.h"
#include "clsDatabaseRequests.h"
#include "frmTimer.h"
#include "platform/com/Events.h"
#include "requestserver/dispatch/ServerLink.h"
#include "requestserver/record/clsStatusString.h"

#include <memory>
#include <vector>

namespace idlewatch {
class clsIdleWatch;
}

namespace ReqServer {

class frmExitProcess;

class clsReqServer : public com::Object, public ServerLink, public std::enable_shared_from_this<clsReqServer> {
public:
    // Makes a server and runs its initialisation; it keeps itself alive through its global
    // reference until Cleanup.
    static std::shared_ptr<clsReqServer> Create(ClientParts parts);
    ~clsReqServer() override;
    clsReqServer(const clsReqServer&) = delete;
    clsReqServer& operator=(const clsReqServer&) = delete;

    void Fire_LoginStatus(const QString& sStatusMessage) override;
    void InitCrashHandlers(bool bUseVectorHandler);
    std::shared_ptr<clsDatabaseRequests> DatabaseRequests() const { return m_colDatabaseRequests; }
    QString LogFilePath() const { return m_sLogFilePath; }
    void SetLogFilePath(const QString& value);
    QString GlobalLogFile() const;
    void SetGlobalLogFile(const QString& value);
    QString GlobalSummaryLogFile() const;
    void SetGlobalSummaryLogFile(const QString& value);
    idlewatch::clsIdleWatch* IdleWatch() const { return m_objIdleWatch.get(); }
    void Cleanup();
    QString DownloadPath() const { return m_sDownloadPath; }
    void SetDownloadPath(const QString& value) { m_sDownloadPath = value; }
    bool TimerBlocked() const override { return m_bTimerBlocked; }
    void SetTimerBlocked(bool value);
    // The pseudo handles that stand for the calling process and thread.
    qint32 ProcessHandle() const { return -1; }
    qint32 ThreadHandle() const { return -2; }
    std::shared_ptr<clsRequestSpec> NewRequestSpec();
    std::shared_ptr<clsConnectInfo> NewConnectInfo();
    std::shared_ptr<clsUtterances> NewUtteranceCollection();
    std::shared_ptr<clsParameters> NewParametersCollection();
    std::shared_ptr<clsUtteranceObject> NewUtteranceObject();
    std::shared_ptr<clsWorkQueue> NewWorkQueue();
    std::shared_ptr<clsStatusString> NewStatusStringObject();
    void StopAllRequests();
    // False while the request being served has been retried.
    bool ConnectionActive() const;
    bool ShutDownInProcess() const override { return m_bShutDownInProcess; }
    void SetShutDownInProcess(bool value);
    QString AppPath() const { return m_sAppPath; }
    void SetAppPath(const QString& value);
    QString Instance() const override { return m_sInstance; }
    void SetInstance(const QString& value);
    TRACE_LEVEL TraceLevel() const;
    void SetTraceLevel(TRACE_LEVEL value);
    bool LoggedIn() const override { return m_bLoggedIn; }
    void SetLoggedIn(bool value) override { m_bLoggedIn = value; }
    QString QuillonVersion() const { return m_sQuillonVersion; }
    void SetQuillonVersion(const QString& value) { m_sQuillonVersion = value; }
    quintptr ExitProcessWindowHandle();
    std::shared_ptr<clsDBRTerminator> Terminator();
    qint32 RetryTimerInterval() const override { return m_lRetryTimerInterval; }
    void SetRetryTimerInterval(qint32 value) { m_lRetryTimerInterval = value; }
    void TruncateRequest();
    void TurnOffTruncateFlag() override;
    void SetCancelAllRequests(bool value) override;
    bool CancelAllRequests() const { return m_bCancelAllRequests; }
    void SetForceError(bool value);
    bool ForceError() const { return m_bForceError; }
    void MakeNewFormHandler() override;
    void ShutDownQuillonClientDLL();
    void SetBinaryRTFUploadsImplemented(bool value);
    bool BinaryRTFUploadsImplemented() const { return m_bBinaryRTFUploadsImplemented; }
    void SetCutoffForRTFTextUpload(qint32 value);
    qint32 CutoffForRTFTextUpload() const { return m_lCutoffForRTFTextUpload; }
    bool ReinitializeFormHandler() const override;
    QString AdditionalCommWarning() const override { return m_sAdditionalCommWarning; }
    void SetAdditionalCommWarning(const QString& value) { m_sAdditionalCommWarning = value; }
    void InitializeTimeOutMechanism(double dIntervalInMinutes = 1.0);
    bool ForceCrash(const QString& sProcessName);
    void SetDBRDateAndTimeFormat(const QString& value);
    void SetDBRUseCustomDateFormat(bool value);

    // Reached by the program's own code through the global reference.
    void Fire_DatabaseRequestComplete(const std::shared_ptr<clsDatabaseRequest>& objDatabaseRequest) override;
    void Fire_CommunicationsWarning(QString& sWarning, COMMUNICATION_FAILURE_ACTION& eAction,
                                    QVariant& AdditionalInfo) override;
    void Fire_NewLogin();
    // Notifiers that raise nothing: their callers rely only on the call returning.
    void Fire_DatabaseRequestStarted(const QVariant&) {}
    void Fire_Connected(const QVariant&) {}
    void Fire_StatusMessage(const QString& /*sMessage*/) {}
    void Fire_Connecting(const QVariant&) {}
    void Fire_Disconnected(const QVariant&) {}
    void Fire_UpdateProgress(const QVariant&) {}
    void Fire_DownloadComplete() {}
    void Fire_ServletPingComplete(const QVariant&, const QVariant&) {}
    void fire_UploadComplete() {}
    void Fire_SourceControlOpComplete() {}
    void Fire_TemplateRequestComplete() {}
    void StopIdleWatch() override;
    void EnableRequestTimer() override;
    void ArmRequestTimer(qint32 milliseconds) override;
    DBRQUEUE QueueType() const override;

    // __clsReqServer: every argument is the handlers' to change.
    com::Event<std::shared_ptr<clsDatabaseRequest>&, bool&> DatabaseRequestComplete;
    com::Event<QString&, qint16&> DBRError;
    com::Event<> NewLogin;
    com::Event<QString&, COMMUNICATION_FAILURE_ACTION&, QVariant&> CommunicationsWarning;
    com::Event<QString&> LoginStatus;
    // True when the running request has waited long without a sign of the server, False
    // when the server answers again.
    com::Event<bool&> ServerNotAnswering;

    trace::Context& context() const { return *m_context; }
    frmTimer* TimerWindow() const { return m_frmTimer.get(); }
    IFormHandler* FormHandler() const { return m_objFormHandler.get(); }

private:
    explicit clsReqServer(ClientParts parts);
    void Class_Initialize();
    void NotifyMonitor();
    IFormHandler& formHandler() const;
    // Drops the server's reference only: a handler whose own event is running stays alive
    // until that call has returned.
    void releaseFormHandler();
    void DropRetiredFormHandlers() override;
    std::shared_ptr<IFormHandler> makeFormHandler();

    ClientParts m_parts;
    std::shared_ptr<trace::Context> m_context;
    // Shared with a retired form handler, which stops it when it goes.
    std::shared_ptr<idlewatch::clsIdleWatch> m_objIdleWatch;
    QString m_sAdditionalCommWarning;
    bool m_bForceError = false;
    qint32 m_lRetryTimerInterval = 0;
    std::shared_ptr<clsDatabaseRequests> m_colDatabaseRequests;
    QString m_sLogFilePath;
    QString m_sAppPath;
    QString m_sDownloadPath;
    std::shared_ptr<ILogInfo> m_objLogInfo;
    std::shared_ptr<IFormHandler> m_objFormHandler;
    com::Subscription m_silenceSubscription;
    bool m_bServerSilent = false;
    // Each retired handler, until the event loop or DropRetiredFormHandlers ends it.
    struct RetiredFormHandler;
    std::vector<std::weak_ptr<std::unique_ptr<RetiredFormHandler>>> m_retiredFormHandlers;
    bool m_bTimerBlocked = false;
    bool m_bShutDownInProcess = false;
    QString m_sInstance;
    bool m_bLoggedIn = false;
    std::shared_ptr<ICrashHandler> m_objCrashHandler;
    QString m_sQuillonVersion;
    bool m_bCancelAllRequests = false;
    bool m_bBinaryRTFUploadsImplemented = false;
    qint32 m_lCutoffForRTFTextUpload = 0;
    double m_dTimeOutMinutes = 0;
    std::unique_ptr<frmTimer> m_frmTimer;
    std::unique_ptr<frmExitProcess> m_frmExitProcess;
};

}  // namespace ReqServer
