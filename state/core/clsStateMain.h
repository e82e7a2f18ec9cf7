#pragma once
// The client session of one user (QNMTStateExe), in the editor's process: start-up, the
// three request servers, posting and completion routing, upload of a finished dictation,
// the two-half shutdown and the restart. One thread: the editor's calls, the servers'
// events and the timers run one after another.
#include "state/core/editing/AmendedDictation.h"
#include "state/core/loginfollowup/FollowUpOperations.h"
#include "state/core/loginfollowup/LoginProgress.h"
#include "state/core/loginfollowup/OfflineVerifier.h"
#include "state/core/lifecycle/LoginWindow.h"
#include "state/core/lifecycle/RestartInfo.h"
#include "state/core/windows/WorkQueueList.h"
#include "state/core/session/SessionOperations.h"
#include "state/core/requests/clsDBRCActions.h"
#include "components/enums/InterfaceEnums.h"
#include "platform/com/Events.h"
#include "platform/http/MaskedSecret.h"
#include "platform/win/Types.h"
#include "platform/xml/Dom.h"
#include "requestserver/host/clsReqServer.h"
#include "shared/clientutil/clsDateTimeReformatter.h"
#include "state/messages/MessageWindowClient.h"
#include "state/settings/StateHost.h"
#include "state/shutdown/ShutdownHost.h"
#include "state/settings/clsConsoleSettings.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <QPointer>
#include <QSet>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class clsHoldNote;
class clsQNMTDocStateVars;

namespace xml {
class Document;
}

class clsAppMachineInfo;
class clsMouseHook;
class frmProblemReport;
class frmWd2000QAWarning;

namespace recorder {
class clsPlayBackWrapper;
}

namespace platforminfo {
class clsPlatformInfo;
}

namespace idlewatch {
class clsIdleWatch;
}

namespace QNMTState {

// The title of the box that tells her the server cannot be reached; it goes once a retry has
// gone through.
inline const QString kCommunicationsWarningTitle = QStringLiteral("Quillon MT Communications Warning");

class clsSettings;
class frmHighPriority;
class frmOptionsDialog;
class frmAbout;
class clsRelInfoXML;
class frmWndProc;
class frmTimers;
class frmInactivityShutDown;
class frmWorkQueueLocation;

class clsStateMain : public StateHost, public MessageWindowClient {
public:
    // serverParts gives each new request server its client-library parts (queue 0 to 2).
    struct Parts {
        std::function<ReqServer::ClientParts(DBRQUEUE)> serverParts;
        std::function<std::unique_ptr<LoginWindow>(clsStateMain&)> loginWindow;
        SessionOperations operations;
        FollowUpOperations followUp;
        // The surroundings of the state program's end, handed to the shutdown timer; without
        // one the timer is not armed and the owner ends the state object.
        std::function<std::shared_ptr<ShutdownHost>(clsStateMain&)> shutdownHost;
    };
    using CompletionHandler = std::function<void(std::shared_ptr<ReqServer::clsDatabaseRequest>&)>;

    explicit clsStateMain(Parts parts = {});
    ~clsStateMain() override;
    clsStateMain(const clsStateMain&) = delete;
    clsStateMain& operator=(const clsStateMain&) = delete;

    // ---- StateHost
    trace::Context& context() override { return *m_context; }
    QString Transcriptionist() const override { return m_sTranscriptionist; }
    QString AppPath() const override { return m_sAppPath; }
    QString InstitutionID() const override;
    QString LocationID() const override;
    QAReviewInterfaceType QAReviewInterface() const override {
        return m_objAppConsoleSettings ? m_objAppConsoleSettings->QAReviewInterface() : QAReviewInterfaceType::v9Interface;
    }
    void PostSendOptions(bool bInitialSend) override;
    void DatabaseInfoURLChanged(const QString& sURL) override;
    void Fire_NewDisplayAudioSetting(bool bNewValue) override;
    void Fire_ActivateWord() override;
    void Fire_PedalBouncebackChange(double dNewValue) override;
    void Fire_DictionarySettingChange(bool bLoad) override;

    // ---- Start-up
    void Init(const QString& sLogName);
    void CompleteInitialization(bool bOkay);
    void InitializeOptions(bool bOffline = false);
    void InitializeDBR(const QString& sLogin, const http::MaskedSecret& sPassword);

    // ---- The first run after an installation
    bool bfnIsNewRelease();
    void CheckForNewRelease();
    // After an upgrade: the release notes of the running version are to be shown, once.
    void CheckForNewHeadlines();
    // The release notes the headline check found due for the running version open once the
    // session is up; then they are no longer due, and the options go to the server.
    void ShowDueReleaseNotes();

    // ---- Posting and completion routing
    // True when the request was queued (offline, or refused by its queue, it is not).
    bool PostDBR(std::shared_ptr<ReqServer::clsRequestSpec>& objRequestSpec, QNC_COMPLETION_ACTION eCompletionAction,
                 DBRQUEUE eDBRQueue);
    // The handler the completions of an action are routed to (the operation that posts it).
    void SetCompletionHandler(QNC_COMPLETION_ACTION eAction, CompletionHandler handler);
    // The same for a handler of the request itself; a completion without one is not handed on.
    void RouteCompletion(QNC_COMPLETION_ACTION eAction, void (clsStateMain::*handler)(ReqServer::clsDatabaseRequest&));
    void HandleDBRCompletionEvent(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest);
    bool bfnUtterancesReturned(const std::shared_ptr<ReqServer::clsUtterances>& colUtterances, bool bShowMessage);
    // Every request of the server dropped but sIDToKeep (and, with bSpareReleases, the
    // releases, which the server's cancel spares too).
    void AbortAllRequests(ReqServer::clsReqServer* objServer, const QString& sIDToKeep, bool bSpareReleases = false);
    void HaltAllMessageBoxes();
    void ResetInactivityTimer();

    // ---- The state program's factories (bound per queue once the servers exist)
    ReqServer::clsReqServer* Server(DBRQUEUE eQueue) const;
    std::shared_ptr<ReqServer::clsRequestSpec> NewRequestSpec(DBRQUEUE eQueue) const;
    std::shared_ptr<ReqServer::clsUtterances> NewUtteranceCollection(DBRQUEUE eQueue) const;
    std::shared_ptr<ReqServer::clsWorkQueue> NewWorkQueue(DBRQUEUE eQueue) const;

    // ---- Upload of a finished dictation
    void UploadSingleFile(const QString& sFileName, bool bRefreshCache);
    // Undoes a split the user abandoned and opens the split gate for the next one.
    void CancelSplitRequest(const QString& sFileName);
    // A split segment goes up through the collection upload; the flag does not change the upload.
    void UploadSplitFile(const QString& sFileName, bool bUseHighPriority = false);
    ReqServer::ActionList UploadActions(const ReqServer::clsUtteranceObject& objUtterance, bool bLinked);
    // A transcription downloaded without its lock is checked out by its own upload first.
    bool bfnChecksOutBeforeUpload(const ReqServer::clsUtteranceObject& objUtterance) const;
    DBR_REQUEST_TYPE UploadSourceControlAction(const ReqServer::clsUtteranceObject& objUtterance);
    // Before a dictation of the pending list goes up: the user confirms or changes its
    // pending status; false when the user cancelled (or nothing is loaded).
    bool ReviewPendingStatus(std::shared_ptr<ReqServer::clsUtteranceObject> objUtterance, bool bIsSplit);
    QString UploadFlagsParameterValue(bool bIsGraded, bool bLinked);
    // Once an upload failed on the wire (and keeps retrying): the dictations of every upload
    // posted and not yet through, in the order posted, which leaving now would leave unsent.
    // Empty while the uploads go as usual.
    QStringList WaitingUploads() const;
    static QString sfnUtteranceFromFileName(const QString& sFileName);
    std::shared_ptr<ReqServer::clsUtterances> CurrentDownloadCollection();
    // Fills the download cache from the record files of the download folder.
    void ReadConfigFilesToObjectCollection();
    // Tells the user of the dictations the rebuild left out because another server's
    // address gave them: their work stays on this computer, locked to the user there.
    void WarnAboutWorkKeptForOtherServers();
    QString sfnFileRootFromUtteranceID(const QString& sUtteranceID) const;

    // ---- Shutdown and restart
    void ShutDown();
    void ShutDownDBR() override;
    bool ShutDownInProcess() const { return m_bShutDownInProcess; }
    // The request servers the shutdown released; each runs on until the event loop has let it go.
    const std::vector<std::weak_ptr<const void>>& ReleasedServers() const { return m_releasedServers; }
    bool DBRShutDownWait() const { return m_bDBRShutDownWait; }
    void Restart(const QString& sLogName, const RestartInfo& udtInfo);

    // ---- Session properties
    QString DownloadPath() const { return m_sDownloadPath; }
    QString LogFilePath() const { return m_sLogsFolder; }
    QString GlobalLogFile() const { return m_sDetailLogPath; }
    QString GlobalSummaryLog() const { return m_sSummaryLogPath; }
    QString LogRoot() const { return m_sLogRoot; }
    QString CurrentLocation() const;
    void SetCurrentLocation(const QString& sLocation);
    QString CurrentlyEditedUtterance() const { return m_sCurrentlyEditedUtterance; }
    void SetCurrentlyEditedUtterance(const QString& sID) { m_sCurrentlyEditedUtterance = sID; }
    std::shared_ptr<ReqServer::clsUtteranceObject> CurrentUtteranceObject();
    QString LoginPrivileges() const;
    void SetRapidCacheRefreshFlag(bool bValue);
    bool RapidCacheRefresh() const { return m_bRapidCacheRefresh; }
    void RapidCacheRefreshRequest();
    qint16 NumDownloadsPending() const { return m_nNumDownloadsPending; }
    void SetNumDownloadsPending(qint16 nValue) { m_nNumDownloadsPending = nValue; }
    // The user's mode is an option of the profile in the settings store (the queue chooser
    // writes it there): Normal until the profile is loaded, and a set before changes nothing.
    WorkQueueModeType WorkQueueMode() const;
    void SetWorkQueueMode(WorkQueueModeType eMode);
    bool SessionHadCommunicationsErrors() const { return m_bSessionHadCommunicationsErrors; }
    bool CommunicationsWarningRaised() const { return m_bCommunicationsWarningRaised; }
    void SetCommunicationsWarningRaised(bool bValue) { m_bCommunicationsWarningRaised = bValue; }
    QString InactivityCaption() const { return m_sInactivityCaption; }
    clsSettings* Options() const { return m_objOptions.get(); }
    clsDBRCActions* DBRCActions() const { return m_colDBRCActions.get(); }
    win::HANDLE SplitDictationMutex() const { return m_hSplitMutex; }
    LoginWindow* Login() const { return m_frmLogin.get(); }
    const http::MaskedSecret& password() const { return m_sPassword; }

    // ---- Sinks of the request servers and the session's timers
    void OnDatabaseRequestComplete(DBRQUEUE eQueue, std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest,
                                   bool& bReceived);
    void OnCommunicationsWarning(DBRQUEUE eQueue, QString& sWarning, COMMUNICATION_FAILURE_ACTION& eAction,
                                 QVariant& AdditionalInfo);
    void OnLoginStatus(const QString& sStatusMessage);
    // A server not answering, or answering again: told while any of the three is silent.
    void OnServerNotAnswering(DBRQUEUE eQueue, bool bSilent);
    // A wait of the user's request told in the status bar (empty: it has ended).
    void ShowWaitNotice(const QString& sNotice);
    void OnNewLogin();
    void OnInactivityTimedOut(qint32 hWnd);
    void OnInactivityShutDown(qint32 lInactivityTimeOutSeconds);
    static QString sfnInactivityCaption(qint32 lSeconds);

    // ---- Events to the editor (__clsStateMain)
    com::Event<qint32&> InactivityShutDown;
    com::Event<QString&, QString&> RetrieveNewHeader;
    com::Event<qint32&> LoginVisible;
    com::Event<> LoginDialogLoaded;
    com::Event<> LoginCanceled;
    com::Event<> ActivateWord;
    com::Event<bool&> NewDisplayAudioSetting;
    com::Event<double&> PedalBouncebackChange;
    com::Event<bool&> DictionarySettingChange;
    com::Event<QString&, bool&> EditCall;
    com::Event<QStringList&> UploadCall;
    com::Event<QString&> InlineContactInsert;

    // ---- Editor events and the work-queue window's hand-offs
    void FireEditCall(QString& sFileName, bool& bFileExists);
    void FireUploadCall(QStringList& sarrFileNames);
    void Fire_InlineContactInsert(QString& sInsert);
    // Holds nothing.
    QVariant QuillonServer() const { return {}; }
    void SetQuillonServer(const QVariant&) {}
    bool UIDisabled() const { return m_bUIDisabled; }
    void SetUIDisabled(bool bValue) { m_bUIDisabled = bValue; }

    // ---- Download cache, downloads, next dictation, uploads, unlocks and release
    //      (DownloadCache, DictationFiles, CacheFilling, DownloadCompletion, NextDictation,
    //      UploadCompletion, CollectionUpload, Unlocks, Release, CurrentDictation)
    com::Event<QString&> NextFileDownloaded;
    com::Event<> TurnOffDownloadLights;
    com::Event<> ResetBusyFlag;
    com::Event<> UploadFailed;
    com::Event<> SuppressMessageBoxes;
    com::Event<> CloseCurrentDoc;

    void AddToDownloadedObjectList(std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance);
    void RemoveFromDownloadedObjectList(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance);
    QVariant FillListViewWithCurrentDownloads();
    std::shared_ptr<ReqServer::clsUtterances> FailedDownloads() const { return m_colFailedDownloads; }
    std::shared_ptr<ReqServer::clsUtterances> UploadedPendingModeUtterances() const {
        return m_colUploadedPendingModeUtterances;
    }
    // The work-queue window's list while the window is loaded; none otherwise.
    void SetWorkQueueList(WorkQueueList* list) { m_frmWorkQueueList = list; }
    bool QNGuiLoaded() const { return m_frmWorkQueueList != nullptr; }
    // ---- Work-queue window: whether the session started offline (its own password verified),
    //      and whether MT review is enabled in one of its modes.
    bool OfflineSession() const { return m_bOfflineSession; }
    bool MTReviewEnabledMode() const { return IsMTReviewEnabledMode(); }
    // What a download of the mode fetches beyond the dictation and its header: one list for
    // the cache's downloads and the work-queue window's.
    void AddReviewModeActions(ReqServer::ActionList& actions, bool bUserQueue, WorkQueueModeType mode);

    // bKeepDocument moves the edited document to WordDocSave whatever SaveWordDocs says.
    void DeleteAllFilesForUtterance(const QString& sUtteranceID, bool bSaveRequest = false, bool bOriginals = false,
                                    bool bKeepDocument = false);
    void RemoveOriginals();
    void MoveDictationFiles(const QString& sDictationID, const QString& sSourceDir, const QString& sDestDir);
    void CopyDictationFiles(const QString& sDictationID, const QString& sSourceDir, const QString& sDestDir);

    void DownloadNextX(qint16 nNumSpecifiedToDownload, bool bShowProgress, bool bRapidCacheRefresh = false);
    void CheckOnCurRelInfo();
    DBR_REQUEST_TYPE HeaderAction();
    void TryToGetHighPriorityDictation();
    QVariant nfnNumFilesInCache();
    void CheckDownloadQueueType();
    std::shared_ptr<ReqServer::clsUtterances> UserSpecifiedQueue() const { return m_colUserSpecifiedQueue; }
    void SetUserSpecifiedQueue(const std::shared_ptr<ReqServer::clsUtterances>& colQueue);
    bool UserStoppedDownloads() const { return m_bUserStoppedDownloads; }
    void SetUserStoppedDownloads(bool bValue) { m_bUserStoppedDownloads = bValue; }
    bool RequestedHighPriorityDownload() const { return m_bRequestedHighPriorityDownload; }
    void SetRequestedHighPriorityDownload(bool bValue) { m_bRequestedHighPriorityDownload = bValue; }

    void ListViewDownload(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest);
    void PlainDownload(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest, bool bUnused = false);
    void AddQADocToAlreadyUploaded(const QString& sUtteranceID);
    static DOWNLOAD_ERROR_TYPES efnDownloadErrorType(const QString& sError);
    // The note of the dictations passed over as done, for the box that says none came.
    QString PassedOverAsDoneNote() const;
    bool bfnAlreadyUploadedInPendingMode(const ReqServer::clsUtteranceObject& objUtterance);

    QVariant sfnNextFileToEdit();
    std::shared_ptr<ReqServer::clsUtteranceObject> objfnNextUtteranceToLoad();
    bool PrepareUtteranceObjectForLoading(const QString& sUtteranceID, QString& sErrorDetails,
                                          bool bInsertingHoldNote = false);
    void SetCurrentUtterancePriority(const QString& sUtteranceID, const QString& sPriority);
    // The end of viewing a reviewed dictation; its completion releases it.
    void RDREndView(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance);
    bool RDRQueueAvailable();
    // True when, viewing other transcriptionists' reviews, the user must first build a queue.
    bool NeedToConstructRDRWorkqueue(bool bShowMessage);
    QString CurrentlyEditedUtterancePriority() const { return m_sCurrentlyEditedUtterancePriority; }
    void SetCurrentlyEditedUtterancePriority(const QString& sPriority) { m_sCurrentlyEditedUtterancePriority = sPriority; }
    void CloseCurrentUtterance();
    void AfterPriorityOverride(qint16 nReply, const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance,
                               bool bPriorityDictationRequested);
    void CheckForPriorityOverride(std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool& bPriorityOverride,
                                  bool& bPriorityDictationRequested);
    // Whether a message box or modal window of the system is up; with bReturnImmediately
    // False it waits until none is (at most kBusyWaitLimitMs).
    bool WaitUntilQuillonIsReady(bool bReturnImmediately);
    // Whether the editor is busy; the developer's LabTest.ini may override it.
    bool PleaseWait();
    void HandlingUpload(bool bHandling) { m_bHandlingUpload = bHandling; }
    bool HaveHighPriorityMessage() const { return !m_frmHighPriority.isNull(); }
    frmHighPriority* HighPriorityMessage() const;
    void CloseHighPriorityMessageIfNecessary(const QString& sUtteranceID);
    static constexpr qint32 kBusyWaitLimitMs = 2 * 60 * 1000;
    bool bfnHasSpecialLoginPrivileges();

    void ListViewUpload(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest);
    // The cache's downloads held back while these dictations were checked out by their upload.
    void RefillAfterUploadOf(const ReqServer::clsUtterances& utterances);
    // A download asked for while such an upload runs, kept as asked, and all of them carried
    // out in order once the uploads end or their time-out has passed.
    void HoldRefill(qint16 count, bool showProgress, bool rapid);
    void ReleaseHeldRefills();
    // How long an upload may take before the request server gives it up.
    qint32 UploadTimeOutMs() const;
    void UploadCollectionOfUtterances(const std::shared_ptr<ReqServer::clsUtterances>& colUtterances, bool bShowProgress,
                                      bool bRefreshCache, bool bIsSplit = false, bool bUseHighPriority = false,
                                      bool bIsRetry = false);
    bool bfnValidateUploads(const std::shared_ptr<ReqServer::clsUtterances>& colUtterances);
    bool bfnOkayForRetries(ReqServer::clsUtteranceObject& objUtterance, const ReqServer::clsUtterances& colLocked);
    bool bfnXRNFileIsMissing(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance);

    // The number's files here are another address's dictation, whoever's work they hold: a
    // lock, failure, release or download of this address's dictation of the number never
    // takes them.
    bool bfnKeptForAnotherAddress(qint32 lUtteranceID) const;
    // A lock of the server's list taken from this machine, for no other address's files here:
    // given back when nothing of it is here.
    bool bfnLockedFromThisMachine(const ReqServer::clsUtteranceObject& locked) const;
    void UnlockDictationPriorToDownload(const QString& sUtteranceID, qint32 lLocationID, const QString& sStatus,
                                        const QString& sConfigFile);
    void UnlockSingleDictation(const QString& sUtteranceID, qint32 lLocationID, const QString& sStatus,
                               const QString& sConfigFile, bool bGetNextUnlock = false);
    void UnlockCollectionOfDictations(const std::shared_ptr<ReqServer::clsUtterances>& colUnlockCandidates);
    void ReleaseUntouchedDownloads(bool bStaleCheck = false);
    void WarnAboutUnfinishedDocs();
    // Whether the dictation holds work of the user's the server does not have yet.
    bool bfnHasUnsentWork(const ReqServer::clsUtteranceObject& objUtterance) const;
    void ResponseToPlainUnlock(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest);
    void ListViewSourceControl(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest);
    void HandleGetNextUnlock(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest);
    void RecordAllReleasedFiles(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest);
    void MarkListViewItemStatus(ReqServer::clsUtteranceObject& objUtterance, const QString& sStatus);
    void DatabaseRequestCompletionMessage(const QString& sErrorText, bool bShowProgress);
    bool ReleaseUntouchedDownloadInProcess() const { return m_bReleaseUntouchedDownloadInProcess; }

    // ---- Pending-note, sub-document and dialog-state services (DialogServices)
    com::Event<QString&> UpdateCCList;
    com::Event<QString&, QStringList&, QStringList&, QStringList&, QStringList&, QStringList&, QStringList&>
        PrintTranscriptionMetrics;
    bool WorkTypeListFormLoaded() const { return m_bWorkTypeListFormLoaded; }
    void SetWorkTypeListFormLoaded(bool bValue) { m_bWorkTypeListFormLoaded = bValue; }
    bool SpeakerListFormLoaded() const { return m_bSpeakerListFormLoaded; }
    void SetSpeakerListFormLoaded(bool bValue) { m_bSpeakerListFormLoaded = bValue; }
    bool UpdateFieldDialogLoaded() const { return m_bUpdateFieldDialogLoaded; }
    void SetUpdateFieldDialogLoaded(bool bValue) { m_bUpdateFieldDialogLoaded = bValue; }
    bool UpdateDateDialogLoaded() const { return m_bUpdateDateDialogLoaded; }
    void SetUpdateDateDialogLoaded(bool bValue) { m_bUpdateDateDialogLoaded = bValue; }
    bool HeaderEditorLoaded() const { return m_bHeaderEditorLoaded; }
    void SetHeaderEditorLoaded(bool bValue) { m_bHeaderEditorLoaded = bValue; }
    // Nothing sets it: the contact list is the editor's.
    bool CCListLoaded() const { return false; }
    void LoadHoldNoteForm();
    void SetHoldNoteFormOnTop();
    void ShowHoldNoteForm();
    clsHoldNote* HoldNote() const { return m_objHoldNote.get(); }
    void MarkCurrentDictationAsUploadPending(bool bUnMark = false);
    void RecordSubDocName(const QString& sSubDocName);
    void Fire_UpdateCCList(QString& sList);
    void Fire_PrintTranscriptionMetrics(QString& sTitle, QStringList& sarrUploadsHeaders, QStringList& sarrUploadsValues,
                                        QStringList& sarrMetricsHeaders, QStringList& sarrMetricsValues,
                                        QStringList& sarrHistoryHeaders, QStringList& sarrHistoryValues);
    QString CurrentUtteranceInstitution();

    // ==== Login follow-up: init info, options, login-time lists, contacts, locked list,
    //      reconciliation and hand-over, offline start-up, start-up files, session flags
    com::Event<> QuillonClientInitialized;
    com::Event<> InitializeHeaders;
    com::Event<bool&> InitializeCCList;
    com::Event<QString&> InitializeQAGradingCriteria;
    com::Event<QString&> InitializePendingCriteria;
    com::Event<> UploadEditNextTest;
    com::Event<> SaveStressTest;

    qint32 NumRetrievedReviews() const { return m_lNumRetrievedReviews; }
    // The institution's console features, made on first use.
    std::shared_ptr<clsConsoleSettings> AppConsoleSettings();
    QString LastTemplateDownload() const { return m_sTemplateDownloadTime; }
    void SetPassword(const http::MaskedSecret& sValue);
    void SetTranscriptionist(const QString& sValue);
    void RepostContactListRequest();
    // True when the ping was queued.
    bool PingServlet(const QString& sLocation, QNC_COMPLETION_ACTION eAction);
    void PostRetrieveOptions(bool bRepost = false, bool bGetContactLists = true);
    void PostGetCurRelInfoRequest(bool bPingAfterReturn = false);
    // A new header for the dictation, written to its header state file when it arrives.
    void PostRetrieveTemplateRequest(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance);
    // Sends a released dictation to one target (client type "6" a printer, "12" a fax
    // number, "13" an e-mail address); its marker stays until the server confirms it.
    void PostGatewaySenderRequest(const QString& sUtteranceID, const QString& sClientTypeID, const QString& sTarget = {},
                                  bool bDoDistribute = false);
    // The marker of a distribution not yet confirmed; empty when the login or the
    // dictation number names no file of the login's folder.
    QString sfnDistributionMarkerFile(const QString& sUtteranceID) const;
    void SetupLockedListCollection(const std::shared_ptr<ReqServer::clsUtterances>& colLockedList,
                                   const QString& sXMLResponse);
    bool CanViewOtherMTReviews() const { return m_bCanViewOtherMTReviews; }
    QString CurrentRDRTranscriptionist();
    QString CurrentRDRReviewer();
    void FocusLoginDialog();
    qint32 SourceControlWorkQueueMode();
    bool TrainingMode();
    void SetTrainingMode(bool bValue);
    void Fire_QNCTimerEvent(QNC_TIMER_TYPES eType);
    void SetQNCTimer(QNC_TIMER_TYPES eType, qint32 lMilliseconds);
    qint32 ProcessHandle() const;
    qint32 ThreadHandle() const;
    qint32 DBRProcessHandle() const;
    qint32 DBRThreadHandle() const;
    // A fresh profile settings dialog, shown modeless; its window handle.
    qint32 ShowOptionsDialog();
    // Shows the About window (the one still open, else a new one); its handle in hWnd.
    void ShowAboutForm(qint32& hWnd);
    bool AboutFormShown() const { return m_bAboutFormShown; }
    void Fire_LoginCanceled();
    bool LoginCanceledFlag() const { return m_bLoginCanceled; }
    void AddNewContactHoldNote(const QString& sUtteranceID, const QString& sContactXML, const QString& sContactText);
    void RemoveNewContactHoldNote(const QString& sUtteranceID, const QString& sContactXML, const QString& sContactText);
    void AddNorvanistNote(const QString& sUtteranceID, const QString& sNote);
    // Whether sPassword is the login's password as its last online login on this machine
    // left it; offline start-up of that login then asks no more.
    bool bfnOfflineVerifierAccepts(const QString& sLogin, const QString& sPassword);
    bool UsingOldServlet() const { return m_bUsingOldServlet; }
    void SetUsingOldServlet(bool bValue) { m_bUsingOldServlet = bValue; }
    bool RepostingContactList() const { return m_bRepostingContactList; }
    // The web host that CommTrace.bat pings and traces.
    static QString PublicWebHost();

    // ==== Completion dispatcher, secure login, certificate request, dictation operations
    //      and QA (CompletionDispatcher, SecureLogin, CertificateRequest, DictationOperations,
    //      HeaderUpdates, QAScore)
    // Whether the dispatcher knows the action (a value it has no entry for is an error).
    static bool IsMappedCompletionAction(QNC_COMPLETION_ACTION eAction);
    bool HasCompletionHandler(QNC_COMPLETION_ACTION eAction) const;
    com::Event<QString&> LoginStatus;
    // The text to show while the server does not answer a request, empty once it answers.
    com::Event<QString&> ServerNotAnswering;
    // The dictations an earlier session left locked to her, in a line, once the login ends.
    com::Event<QString&> DictationsStillHers;
    com::Event<QString&> NewDictationCreated;
    com::Event<QString&, bool&> SearchResults;
    com::Event<QString&> LockDictation;
    com::Event<QString&> LinkDictationCandidate;
    com::Event<QString&, bool&> LinkDictation;
    com::Event<QString&, bool&> DictationSearchResults;
    com::Event<QString&, bool&> UpdateDictFields;
    com::Event<> PostedQAScore;
    QString TranscriptionistName() const { return m_sTranscriptionistName; }
    void RequestCertificate();
    void PostCertificateRequest(const QString& sFirstName, const QString& sLastName, const QString& sReason,
                                const QString& sEmailAddress);
    void PostCreateDictation();
    void PostOnlineSearch(const QString& sUtteranceID, const QString& sParameterString, bool bUseUploadQueue = false);
    void PostLockDictation(const QString& sUtteranceID);
    void PostDownloadLinkDictation(const QString& sUtteranceID, const QString& sDocumentVersion);
    void PostLinkDictation(const QString& sUtteranceID, const QString& sParentID, bool bCheckOut);
    void PostDictationSearch(const QString& sSearchParameters);
    // bUseHighPriority has no effect: header updates travel with the uploads.
    void PostUpdateDictFields(const QString& sUtteranceID, const QString& sHeaderData, bool bUseHighPriority = false,
                              const QString& sHoldNote = {},
                              const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance = nullptr,
                              bool bForNewHeader = false);
    void MarkUpdatePending(const QString& sUtteranceID, bool bUploadPending);
    // Every confirmed header value of the dictation, as its header state file keeps the last
    // update posted; empty, with the reason logged, when the file holds none.
    QString sfnConfirmedHeaderValues(const QString& sUtteranceID);
    // A header update the server did not take: its mark stays, a copy of the dictation's
    // header state goes to UploadSaves, and the user is told.
    void KeepUnsentHeaderUpdate(const QString& sUtteranceID, const QString& sError);
    void PostQAScore(const QString& sReviewScore, const QString& sReviewNote = {});
    void PostRemoveQAReview(const QString& sUtteranceID, const QString& sReviewStatusID);
    void ClearCurrentUtterance();
    void SetContainsGraphicsFlag(bool bFlag);
    void InitDateFormats(const QString& sDateFormat, const QString& sDateAndTimeFormat, const QString& sFallbackFormat,
                         const QString& sTimeFormat = QStringLiteral("HH:mm:ss"));
    void ApplyDateFormat(QObject* DTPickerControl, qint32 eGuiType);
    // The format of a GUITYPEID; for formatting text (not a picker) "tt" reads "AMPM".
    QString GetDateCustomFormat(qint32 eGuiType, bool bForDTPicker);
    // The review data of the dictation being edited ("" or 0 without one).
    QString CurrentDictationReviewerName();
    QString CurrentDictationReviewerLogin();
    QString CurrentDictationReviewScore();
    qint32 CurrentDictationLineCount();
    qint16 CurrentDictationDocVersions();
    bool IsVersionGraded();
    void UpdateIsVersionGraded(bool bIsGraded);
    void SetIsVersionGraded(bool bIsGraded) { UpdateIsVersionGraded(bIsGraded); }
    void UpdatePendForPendingReasons(bool bPend);
    bool IsMTReviewOrigCurMode() const;
    bool IsPLMMTReviewEnabledMode() const;
    // Lists the dictation's open pending reasons and asks whether to upload; true for Yes.
    bool XPLMUploadPrompt(const QString& sUtteranceID);
    void LaunchQAReviewTrainingLink();

    // The stale downloads are released this often.
    static constexpr qint32 kStaleDictationIntervalMs = 900000;
    // How long the shutdown waits for pending requests before it cancels them.
    static constexpr qint32 kShutdownWaitLimitMs = 5 * 60 * 1000;
    // How long a box the shutdown shows of work kept for the next login stands unanswered;
    // a developer's LabTest.ini may set it ("ExitBoxStandsMs" of [QuillonClientOptions]).
    static constexpr int kExitBoxStandsMs = 30000;
    static int ExitBoxStandsMs();

    // ==== Session services: the split and its audio offsets, the document-state channel,
    //      leftover files, the unlock check and the release check (SplitDictation,
    //      AudioOffsets, DocStateRefresh, LeftoverFiles, UnlockCheck, ReleaseCheck, NewRelease)
    bool PostSplitDictationRequest(qint32 lEndAudioOffset, qint32 lBeginAudioOffset = -1, qint32 lUtteranceID = -1,
                                   bool bSynchronize = true, bool bChainUploadRequest = false);
    qint32 NextSegmentID() const { return m_lNextSegmentID; }
    void PendCurrentDictation(const QString& sHoldNote, bool bPotentialHoldNoteForSplit = false);
    void PrepareToUploadPendedSplitText(const QString& sUtteranceID);
    void InitAudioOffsets(ReqServer::clsUtteranceObject& objUtterance);
    void SaveOriginalDictationSettings(ReqServer::clsUtteranceObject& objUtterance);
    QString OriginalIDOfCurrentUtterance();
    void SetupSupportFilesForNextSegment(const QString& sOriginalID, const QString& sNewID, qint32 lAudioOffset);
    void GetCurrentUtteranceAudioOffsets(qint32& lStartOffset, qint32& lEndOffset);
    // The downloaded record of a dictation at the version its record file names; none when
    // it is not downloaded.
    std::shared_ptr<ReqServer::clsUtteranceObject> DownloadedRecord(const QString& sUtteranceID) const;
    void RefreshDocStateVars();
    std::shared_ptr<clsQNMTDocStateVars> DocStateVars() const { return m_objDocStateVars; }
    QString ComPort();
    bool ForceCrash();
    bool UploadSavesExist(const QString& sFileName);
    void RestoreTempFile(const QString& sUtteranceID);
    // Whether the work-queue window may unlock the dictation (the user asked where it is queued).
    void CheckQueueBeforeUnlocking(const QString& sDictationID, bool& bDoUnlock, const QString& sDocumentVersion);
    // The release check: the release waiting to be installed, and the grace logins of
    // CurRelInfo.xml (-1 when it cannot be read).
    QString NewInstall();
    void SetNewInstall(const QString& sValue);
    QString NewInstallDir();
    void SetNewInstallDir(const QString& sValue);
    bool PromptForInstall() const { return m_bPromptForInstall; }
    void SetPromptForInstall(bool bValue) { m_bPromptForInstall = bValue; }
    qint16 GracePeriods();
    void SetGracePeriods(qint16 nValue);
    // Whether the first dotted version is later than the second.
    static bool bfnVersionIsLater(const QString& sVersion1, const QString& sVersion2);
    // Deletes the install folders of versions older than the running one.
    void CleanupOldInstalls();
    // The workstation's identity (its computer name as MachineInfo_AppID5.xml keeps it).
    void InitializeMachineID();
    QString MachineID() const { return m_sMachineID; }
    void SetMachineID(const QString& sValue) { m_sMachineID = sValue; }
    QString ComputerName() const { return m_sMachineID; }
    // The login's locks that are not on this workstation, each list in one box.
    void WarnAboutLocksWithNoDownloads(const std::shared_ptr<ReqServer::clsUtterances>& colUtterances);
    void WarnAboutLockOnOtherMachines(const std::shared_ptr<ReqServer::clsUtterances>& colUtterances);
    // The institution's printers (InfoResponse/institutionPrinter of its search-list file),
    // read at the first call that finds them and kept for the session.
    xml::Node InstitutionPrinterList();
    // The servlet address of the normal queue's server; empty before its set-up.
    QString DatabaseURL() const;
    // The editor's shutdown call: the shutdown runs from a one-shot timer after it returns.
    void CallShutDown(qint32& lProcessID);
    void DestroyShutDownTimer();
    void PopCompletionObject(const QString& sKey) override;
    // Checks the dictation for the priority override again from the timer form.
    void PostponeHighPriorityPrompt(const QString& sUtteranceID, bool bPriorityDictationRequested);
    static constexpr qint32 kCallShutDownDelayMs = 200;
    // How long a synchronised split waits for the gate.
    static constexpr qint32 kSplitGateWaitMs = 10000;

    // ==== Session utilities, diagnostics, page addresses and web links, realms and the
    //      template page, upload parameters, pause and inactivity, the start-up message,
    //      session properties and the location change (SessionUtilities, Diagnostics,
    //      PageAddresses, WebLinks, RealmsAndTemplatePage, UploadParameters,
    //      PauseAndInactivity, StartupMessage, SessionAccessors, LocationChange)
    void ResetDownloadsCollection();
    void RecordOpen();
    void RecordClose(qint16 nSpeed);
    qint32 LoginWindowHandle();
    // The login window's handle for qncfLogin, the metrics window's (while loaded) for
    // qncfTranscriptionistMetrics, 0 for the others.
    qint32 FormHandle(QuillonClientForms eForm);
    qint32 MiniDumpLevel();
    bool OSSupportsCrashDumps();
    void DoForceCrash();
    QString TemplateLocationRequest();
    QString FindwellPageURL();
    // Opens her what's-new page (Online Tools); without one set, the box below says so.
    void LaunchWhatsNew();
    static inline const QString kNoOnlineToolsAddress = QStringLiteral(
        "No address is set for Online Tools, so there is no page to open.  Please ask your administrator to set it.");
    void LaunchTrainingLink();
    void LaunchPDFHelpLink();
    void LaunchFeatureNotesLink();
    void ShowFindwellPage();
    void HideLoginDialog();
    void SetUploadParamsXML(const QString& sLogin, const QString& sInstitution);
    bool UtteranceInDownloadCollection(const ReqServer::clsUtteranceObject& objUtterance);
    void ResetCurrentUtteranceLoadedStatus();
    // Fetches the template browser page over HTTPS with the session's login; false (logged)
    // when it could not.
    bool GetTemplateHtml(const QString& sPagePath, const QString& sURL);
    bool CanBePaused();
    void PauseState();
    void ResumeState();
    qint32 ProcessID() const;
    void ShowInactivityShutDown();
    // After login: arms the inactivity window with the institution's limit (not offline).
    void SetupInactivityTimer();
    // After login: starts the system-state logger, listing the modules once when asked.
    void LogSystemState();
    // The inactivity window while armed; none before login, offline or without a limit.
    frmInactivityShutDown* InactivityWindow() const { return m_frmInactivityShutdown.get(); }
    // The address of further information when the user asked for it, else empty.
    QString CheckForStartupMessage();
    clsSettings* Settings() const { return m_objOptions.get(); }
    bool PendingListMode();
    // Asks the server for a new header of the current dictation; RetrieveNewHeader answers.
    void RequestNewHeader();
    bool CurrentUtteranceHasHoldNote();
    // Brings the high-priority prompt in front without keeping it top-most.
    void DisplayHighPriorityMessage();
    QString TemplateName() const { return m_sTemplateName; }
    void SetTemplateName(const QString& sValue) { m_sTemplateName = sValue; }
    QString LastDownload() const { return m_sLastDownload; }
    void SetLastDownload(const QString& sValue);
    QString BusinessEntity() const { return m_sBusinessEntity; }
    void SetBusinessEntity(const QString& sValue) { m_sBusinessEntity = sValue; }
    QString Speaker() const { return m_sSpeaker; }
    void SetSpeaker(const QString& sValue) { m_sSpeaker = sValue; }
    QString WorkType() const { return m_sWorkType; }
    void SetWorkType(const QString& sValue) { m_sWorkType = sValue; }
    QString OrderDescription() const { return m_sOrderDescription; }
    void SetOrderDescription(const QString& sValue) { m_sOrderDescription = sValue; }
    QString TemplateChooserURL() const;
    QVariant AdditionalGracePeriodsAllowed();
    void SetTranscriptionistName(const QString& sValue) { m_sTranscriptionistName = sValue; }
    QString OSName();
    bool WorkingOffline() const;
    bool TranscriptionMetricsFormLoaded() const { return m_bTranscriptionMetricsFormLoaded; }
    void SetTranscriptionMetricsFormLoaded(bool bValue) { m_bTranscriptionMetricsFormLoaded = bValue; }
    // ---- Transcription metrics (TranscriptionMetrics; the forms are the work-queue host's)
    // True: the date dialog was cancelled or unloaded; false: the metrics window's Exit.
    com::Event<bool&> TransMetricsComplete;
    com::Event<qint32&> SetThisWindowForeground;
    void Fire_TransMetricsComplete(bool bCanceled);
    void Fire_SetThisWindowForeground(qint32 hWnd);
    // Shows the date dialog and returns its handle (0 when it could not be shown).
    qint32 ShowTranscriptionMetricsDates();
    // Shows the metrics window for the range and asks for its report; the dates are
    // rewritten in the institution's date format.
    void ShowTranscriptionMetrics(QString& sStartDate, QString& sEndDate);
    void PostTranscriptionMetricsRequest(const QString& sStartDate, const QString& sEndDate);
    // The current servlet's address stem and the institution's directory ("" before login).
    QString LinkPrefix();
    QString ConnectionInstitutionDirectory();
    // ----
    // ---- The work-queue window as the editor sees it
    // The index of the work-queue row last handed to the editor.
    qint32 LastEdited() const { return m_lLastEdited; }
    void SetLastEdited(qint32 lValue) { m_lLastEdited = lValue; }
    // Whether the window is loaded and shown; the let shows (loading it) or hides it.
    bool WorkQueueDialogVisible();
    void SetWorkQueueDialogVisible(bool bVisible);
    // ----
    // Shows the work-queue location dialog (made on the first call, then shown again).
    void SetLocation();
    frmWorkQueueLocation* WorkQueueLocationForm() const { return m_frmWorkQueueLocation.get(); }
    // The warning for QA mode on the older word processor, modeless, while the option
    // ShowWd2000QAWarning asks for it; the client clean-up unloads it once it was shown.
    void ShowQAWarning();
    frmWd2000QAWarning* QAWarningForm() const { return m_frmWd2000QAWarning.get(); }
    bool WQLFormLoaded() const { return m_bWQLFormLoaded; }
    void SetWQLFormLoaded(bool bValue) { m_bWQLFormLoaded = bValue; }
    // The new dictation's audio moves to the earlier document it amends, which becomes the
    // dictation being edited (AmendedDictation).
    void PrepareAmendedDictation(AmendedDictation& objAmendedDictation);
    void SetLinkedDocumentID(const QString& sLinkedDocumentID, bool bIsAddendum);
    void ClearAmendmentFlag();

private:
    struct ServerSlot {
        std::shared_ptr<ReqServer::clsReqServer> server;
        std::shared_ptr<ReqServer::clsDatabaseRequests> requests;
        std::shared_ptr<ReqServer::clsConnectInfo> connection;
        std::vector<com::Subscription> sinks;
        bool silent = false;
    };

    void Class_Initialize();
    void MakeSessionFolders();
    void InitLocalOptions();
    void CreateSplitGate();
    void ClearNoMsgBoxFlag();
    void ShowLoginOrBatchLogin();
    bool CreateServers();
    void InitializeReqServer(DBRQUEUE eQueue, const QString& sLogin, const http::MaskedSecret& sPassword, bool bServerExisted);
    void InitializeDBROptions(ReqServer::clsReqServer& objServer);
    void PostSecureLogin();
    std::shared_ptr<ReqServer::clsDatabaseRequest> AddRequestToQueue(ReqServer::clsRequestSpec& objRequestSpec,
                                                                     DBRQUEUE eDBRQueue);
    void HandleDBRCommunicationsWarning(QString& sWarning, bool bCheckCache, COMMUNICATION_FAILURE_ACTION eAction,
                                        QVariant& AdditionalInfo);
    void HandleSpecialCommunicationAction(QString& sWarning, COMMUNICATION_FAILURE_ACTION eAction,
                                          QVariant& AdditionalInfo);
    void EndShutdownWaitIfDone(const ReqServer::clsDatabaseRequest& objRequest);
    void PostShutDownDBR();
    void OnShutdownWaitExpired();
    void SetDBRShutDownProperty(ReqServer::clsReqServer* objServer);
    void RemoveDiscardableRequests(ReqServer::clsReqServer* objServer);
    void SetupListOfUndoLocks(ReqServer::clsDatabaseRequest& objRequest);
    void CleanupQuillonClient();
    static void ReleaseServer(ServerSlot& slot);
    QString option(qint32 eID, const QString& sDefault = {}) const;
    double commTimeOutMinutes() const;
    void WriteReleaseTag();
    void InitializeStaleDictationTimer();
    std::shared_ptr<ReqServer::clsUtteranceObject> CachedUtteranceOfFile(const QString& sFileName, QString& sID);
    // The internal-error box of a file whose dictation is not in the download cache.
    void ShowNotInDownloadCache(const QString& sFileName);
    bool IsPLMMTReviewEnabledGradedMode(bool bIsGraded) const;
    bool IsRDRAndGradedMode(bool bIsGraded) const;

    // ---- Download cache, downloads, next dictation, uploads, unlocks and release
    void RegisterDictationCompletions();
    static constexpr qint32 kEnabledForMTReviewOriginal = 98, kEnabledForMTReviewCurrent = 128;
    bool IsMTReviewEnabledMode() const;
    void AddItemToListView(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance);
    void AddToFailedDownloads(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance);
    bool bfnInFailedDownloads(const QString& sUtteranceID, const QString& sDocumentVersion);
    bool HaveFilesNecessaryForTranscription(const QString& sUtteranceID, const QString& sLocationID);
    void SaveWordDoc(const QString& sFileName);
    void DownloadNextDictation(bool bShowProgress, bool bRapidCacheRefresh);
    void DownloadNextInServletQueue(bool bShowProgress, bool bRapidCacheRefresh, bool bHighPriority);
    void DownloadNextInUserQueue(bool bRapidCacheRefresh);
    void AddModeActions(ReqServer::ActionList& actions, bool bUserQueue, WorkQueueModeType mode);
    bool PostDownload(std::shared_ptr<ReqServer::clsRequestSpec>& objRequestSpec, bool bRapidCacheRefresh);
    void ShowQueueChooser();
    void ReflectDownloadStatusToListView(const ReqServer::clsUtteranceObject& objUtterance, const QString& sStatus);
    bool FailedQADownload(const QString& sUtteranceID, const QString& sDocumentVersion);
    void Fire_NoFileDownloaded();
    void UnloadHighPriorityMessage();
    void RepromptHighPriority(const ReqServer::clsUtteranceObject& objUtterance, bool bPriorityDictationRequested,
                              qint32 lError);
    bool bfnHasOverridePriority(const ReqServer::clsUtteranceObject& objUtterance, bool& bPriorityDictationRequested);
    void ScheduleUtteranceForReload(const QString& sUtteranceID);
    void PostUtteranceLoadNotification(const ReqServer::clsUtteranceObject& objUtterance);
    void SaveCurrentUtteranceIDToDisk();
    void CheckForUploadFailures();
    bool bfnTryUploadAgainLater(const QString& sFailure, const QString& sUtteranceID);
    // A refused upload that may go later is sent again in this session.
    void RetryUploadLater(const ReqServer::clsUtteranceObject& objUtterance);
    qint32 UploadRetryMs();
    // The closing words of a box about something kept in UploadSaves ("your dictation").
    QString SavedInUploadSaves(const QString& sWhat) const;
    void PostUpload(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bShowProgress);
    void MoveDictationToCrashDir(const QString& sUtteranceID);
    void AddToUploadedPendingMode(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance);
    // An unfinished split is posted again, chained to the upload, instead of the upload.
    void ResendSplitRequest(const ReqServer::clsUtteranceObject& objUtterance);
    bool bfnHaveEligibleUploads(const std::shared_ptr<ReqServer::clsUtterances>& colUtterances);
    bool bfnValidateXRNList(const std::shared_ptr<ReqServer::clsUtterances>& colUtterances);
    std::shared_ptr<ReqServer::clsRequestSpec> UnlockRequest(DBRQUEUE eSpecQueue,
                                                             const std::shared_ptr<ReqServer::clsUtterances>& colUtterances);
    void UnlockSingleDictationOnQueue(const QString& sUtteranceID, qint32 lLocationID, const QString& sStatus,
                                      const QString& sConfigFile, bool bGetNextUnlock, DBRQUEUE eQueue);
    void AddUtteranceToReleaseList(ReqServer::clsUtterances& colRelease,
                                   const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance);
    void DeleteReleasedDictationFiles(const ReqServer::clsUtteranceObject& objUtterance);
    // A dictation whose download failed after the server may have checked it out (or that
    // was already done in this session) is released once no download is on its way: until
    // then its lock keeps the server from offering it again to the same downloads.
    void ReleaseOnceDownloadsEnd(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance);
    // True when the dictation, as that version, is among this session's downloads.
    bool IsAmongTheDownloaded(const ReqServer::clsUtteranceObject& objUtterance) const;
    void ReleaseFailedCheckOuts();
    // A download failed on a full disk stops the cache, said once; it fills again once the
    // download folder's disk has room for a dictation.
    bool bfnDownloadDiskFull() const;
    void TellDiskFull(const QString& sWhatFailed);
    bool bfnCacheWaitsForRoom();
    bool m_bCacheStoppedForFullDisk = false;
    static QString ReleaseKey(const ReqServer::clsUtteranceObject& objUtterance);
    QString releasedFilesList() const;
    QString ConfigFileOf(qint32 lUtteranceID) const;
    // The locks the exit's releases could not give back, each a line that names the
    // dictation and why; the exit tells her of them all in one box once they have ended.
    QStringList m_locksLeftAtExit;
    void TellLocksLeftAtExit();
    void TellDictationsStillHers(const QStringList& ids);
    QString m_sStillHersNotice;

    std::shared_ptr<ReqServer::clsUtterances> m_colFailedDownloads;
    std::vector<std::shared_ptr<ReqServer::clsUtteranceObject>> m_releaseOnceDownloadsEnd;
    // Failed downloads the server has confirmed released: the exit does not release them again.
    QSet<QString> m_releasedFailedDownloads;
    std::shared_ptr<ReqServer::clsUtterances> m_colUserSpecifiedQueue;
    WorkQueueList* m_frmWorkQueueList = nullptr;
    QString m_sCurrentlyEditedUtterancePriority;
    bool m_bReleaseCheckDone = false;
    bool m_bUserStoppedDownloads = false;
    bool m_bReleaseUntouchedDownloadInProcess = false;
    // The exit's answer outside transcription: release the work not yet sent as well.
    bool m_bDropUnsentWorkAtExit = false;
    // The dictations of this login the last rebuild kept out of the cache for their server's
    // address: each number with its address.
    std::vector<std::pair<QString, QString>> m_keptForOtherServers;
    bool m_bHandlingUpload = false;
    bool m_bWorkTypeListFormLoaded = false, m_bSpeakerListFormLoaded = false, m_bUpdateFieldDialogLoaded = false,
         m_bUpdateDateDialogLoaded = false, m_bHeaderEditorLoaded = false, m_bHoldNoteFormLoaded = false;
    std::unique_ptr<clsHoldNote> m_objHoldNote;
    QPointer<frmHighPriority> m_frmHighPriority;

    // ==== Completion dispatcher, secure login, certificate request, dictation operations and QA
    void RegisterDictationOperations();
    // The connection's login and location ID (the session's own before the first login).
    QString SessionLogin() const;
    qint32 SessionLocationID() const;
    // One dictation's request on the high-priority queue; the reason when nothing was posted.
    QString PostSingleDictationRequest(const QString& sUtteranceID, const QString& sStatus, bool bLocalConfigFile,
                                       const QString& sDocumentVersion, const ReqServer::ActionList& actions,
                                       bool bWithWorkQueue, QNC_COMPLETION_ACTION eAction);
    void ShowReconnectionMessageIfDue(const ReqServer::clsDatabaseRequest& objRequest);
    void RunCompletionHandler(QNC_COMPLETION_ACTION eAction, std::shared_ptr<ReqServer::clsDatabaseRequest>& objRequest);
    // The answer loaded; none (the failure logged) when it is no XML.
    std::unique_ptr<xml::Document> ConstructXMLDoc(const QString& sXML);
    void HandleBadLoginStatus(const QString& sStatus, const QString& sAnswer, const QString& sProblemText);
    void HandleCertificateRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleCreateNewDictation(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    // A create whose answer never brought its number: the server's list of her locks finds
    // what it made, locked from here with nothing of it here, and it is given back.
    void PostLostCreationLookup();
    void HandleLostCreationLookup(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleOnlineSearchResults(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleLockDictation(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleDownloadLinkDictation(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleLinkDictation(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleDictationSearch(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleUpdateDictFields(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleQAScore(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleRemoveQAReview(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleUtteranceLoadNotification(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    QString CurrentDictationField(const char* sProperty, const char* sField);
    // The texts of the open, unresolved reasons of the dictation's pending-reason file;
    // none (the failure logged) when the file cannot be read.
    std::optional<QStringList> GetOpenPendingReasons(const QString& sUtteranceID);
    // The reformatter, made empty (after an errors-log entry) when none was set yet.
    clsDateTimeReformatter& DateTimeReformatter(const QString& sSource);
    QString m_sTranscriptionistName;
    std::unique_ptr<QWidget> m_frmCertWait;
    std::unique_ptr<clsDateTimeReformatter> m_objDateTimeReformatter;

    // ==== Login follow-up (see the public block)
    void RegisterLoginFollowUp();
    // The normal queue's connection information; none before the first login.
    std::shared_ptr<ReqServer::clsConnectInfo> ConnectionInfo() const { return m_servers[0].connection; }
    // The location the connection names, else the session's current location.
    QString ConnectionLocation() const;
    void WriteStartUpFiles();
    LoginProgress* Progress() const;
    void SetLoginStatus(const QString& sStatus, bool bVisible = true, bool bFirstTime = false);
    void HideInitializationLabels();
    void ReEnableLoginForm();
    // What was typed into the login window (the batch login's values without one).
    QString TypedLogin() const;
    QString TypedInstitution() const;
    void HandleSecureLogin(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest);
    void PostRetrieveInitInfo(bool bGetContactLists);
    void AddRetrieveOptionsRequest(ReqServer::clsRequestSpec& objRequestSpec, bool bRepost, bool bGetContactLists);
    void HandleInitInfoRequests(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void RefuseOptionsProfile(const QString& sSource, const QString& sError);
    void HandleApplicationFeaturesRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleRetrieveNumReviews(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    qint32 GetNumReviews(const QString& sXML);
    void HandleGetAverageScore(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    QString AverageScore(const QString& sXML);
    void InitAppConsoleSettings(bool bUseDefaults);
    void InitInstitutionDatabaseSettings();
    void HandleRetrieveOptionsRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    bool bfnNeedToInitializeProfile(const QString& sXML);
    void ShowWorkQueueModeDlg();
    void HandleSendOptionsRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void SetupCrashHandlers();
    void InitDebugInfo();
    // A Boolean option; the default when it holds no Boolean (an empty profile entry).
    bool OptionFlag(qint32 eID, bool bDefault) const;
    bool IsGradingMode();
    bool PendingCriteriaWanted();
    void PostListRetrievalRequests();
    void PrepareContactLists();
    void HandleListRetrievalRequests(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleTheLockedListRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    QString sfnTemplateListLastModified(bool bAllTemplates);
    QString TemplateLastModifiedFile() const;
    void UpdateTemplateListLastModified();
    QString sfnDictionariesListLastModified();
    QString DictionaryLastModifiedFlagPath();
    void HandleTheTemplateListRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleTemplateDownloadTimeRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void HandleDictionariesListRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    // False when the header lists were refused (the user is told): the login cannot go on.
    bool HandleTheSearchListRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    QString sfnURLRoot(const QString& sURL);
    QString sfnTemplateRetrieverURL();
    // The template browser page the login saves in the application folder.
    QString TemplatePagePath() const { return m_sAppPath + QStringLiteral("/TemplateBrowser.html"); }
    QString SearchListFilePath();
    void HandleCriteriaRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest, bool bPending);
    void HandleRDRListRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest, bool bReviewers);
    bool HasListOf(const QString& sXML, bool bReviewers);
    // The connection's institution, location and realm that name the session's list files.
    struct ListFileKey {
        QString institution, location, realm;
    };
    ListFileKey ListFileNames() const;
    QString CriteriaFilePath(const QString& sPrefix) const;
    void HandleTheContactListRequests(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void ShowInitialLoginMessage(bool bFirstLogin, const QString& sMessage);
    void ShowInitializationError(const QString& sMessage);
    bool FirstV9ContactRetrieval();
    void CheckForRDRQueueGridFiles();
    void WriteNewCompressBat();
    void WriteTraceRouteBat();
    void ReconcileClientWithVoxlore(const std::shared_ptr<ReqServer::clsUtterances>& colLockedList);
    void ExposeWord();
    void WarnAboutFailedDistributions();
    bool RePostUpdates(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance);
    QString DistributionMarkerFolder() const;
    void RecordDistributionRequest(const QString& sUtteranceID);
    void HandleDistributionRequest(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    QString sfnParsedLoginError(const QString& sText);
    bool bfnRelockReleasedDictations(const std::shared_ptr<ReqServer::clsUtterances>& colRelockCandidates);
    std::shared_ptr<ReqServer::clsUtteranceObject> objfnEarliestDownloadInCollection(
        const std::shared_ptr<ReqServer::clsUtterances>& col);
    void RemoveRelockCandidate(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance);
    void HandleResultsOfRelock(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void AfterPingFromLogin(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void CompleteInitializationForOfflineWork();
    // Asks a batch login's own password for offline work; false once refused.
    bool OfflineOwnPasswordAccepted();
    void AbendInitialization(const QString& sErrorText, const QString& sMessage);
    // The handler's own generic request; none once start-up was ended for its absence.
    std::shared_ptr<ReqServer::clsGenericRequest> TakeOrAbend(ReqServer::clsDatabaseRequest& objDatabaseRequest,
                                                              DBR_REQUEST_TYPE eType, const char* sTypeName);
    void ChangeDictationNote(const QString& sUtteranceID, const std::function<void(ReqServer::clsUtteranceObject&)>& change,
                             const QString& sProcedure);

    std::shared_ptr<clsConsoleSettings> m_objAppConsoleSettings;
    QString m_sTemplateDownloadTime;
    QString m_sOfflineVerifiedLogin;
    qint32 m_lNumRetrievedReviews = 0;
    bool m_bTemplatesRetrieved = false;
    bool m_bRepostingContactList = false;
    bool m_bCanViewOtherMTReviews = false;
    bool m_bUsingOldServlet = false;
    bool m_bTimersFormLoaded = false;
    std::array<quintptr, 2> m_lQNCTimers{};
    std::unique_ptr<frmOptionsDialog> m_frmOptionsDialog;
    std::unique_ptr<frmAbout> m_frmAbout;
    bool m_bAboutFormShown = false;

    Parts m_parts;
    std::shared_ptr<trace::Context> m_context;
    std::unique_ptr<clsSettings> m_objOptions;
    std::unique_ptr<LoginWindow> m_frmLogin;
    std::array<ServerSlot, 3> m_servers;
    std::unique_ptr<clsDBRCActions> m_colDBRCActions;
    std::map<QNC_COMPLETION_ACTION, CompletionHandler> m_completionHandlers;
    std::shared_ptr<ReqServer::clsUtterances> m_colDownloadedUtterances;
    std::shared_ptr<ReqServer::clsUtterances> m_colUploadedPendingModeUtterances;
    // Posts the second half of the shutdown to the event loop (the message window's 1025).
    std::unique_ptr<QObject> m_objMessageWindow;
    std::unique_ptr<idlewatch::clsIdleWatch> m_objStaleDictationTimer;
    com::Subscription m_staleDictationSink;
    win::HANDLE m_hSplitMutex = 0;
    quintptr m_lShutdownWaitTimer = 0;

    QString m_sAppPath, m_sDownloadPath, m_sLogsFolder, m_sDetailLogPath, m_sSummaryLogPath, m_sLogRoot;
    QString m_sInstallsFolder, m_sOriginalsDirectory, m_sWordDocSaveDir, m_sUploadSavePath, m_sDownloadSavePath,
        m_sTempFilePath, m_sDumpsFolder;
    QString m_sTranscriptionist, m_sLoginInstitution;
    http::MaskedSecret m_sPassword;
    // Begun as the secure login goes out, stored once the server accepts the password.
    std::optional<offlineverifier::Derivation> m_verifierBegun;
    QString m_sCurrentlyEditedUtterance, m_sInactivityCaption, m_sLoginPrivileges;
    qint16 m_nCacheSize = 0;
    qint16 m_nNumDownloadsPending = 0;
    // Uploads that check their dictation out first: the cache's downloads wait until they
    // end (and are posted then), so that the server's queue, where the dictation is still
    // free meanwhile, cannot hand it back as a new download.
    std::vector<qint32> m_refillAfterUploadOf;
    struct HeldRefill {
        qint16 count;
        bool showProgress, rapid;
    };
    std::vector<HeldRefill> m_heldRefills;
    win::ULONG_PTR m_refillHoldTimer = 0;
    QString m_sWaitNotice;
    // Dictations whose refused upload this session sends again (the user told once), with
    // the timer of the next attempt while one is waiting.
    std::map<qint32, win::ULONG_PTR> m_uploadRetryTimers;
    bool m_bRestart = false;
    bool m_bShutDownInProcess = false;
    bool m_bDBRShutDownWait = false;
    bool m_bServersReleased = false;
    std::vector<std::weak_ptr<const void>> m_releasedServers;
    bool m_bLoginCanceled = false;
    bool m_bRapidCacheRefresh = false;
    // The dictations the waiting Get Next was handed but passed over, uploaded already in
    // this session's review mode; the box that says none came names them.
    QStringList m_passedOverAsDone;
    bool m_bCommunicationsWarningRaised = false;
    bool m_bSessionHadCommunicationsErrors = false;
    bool m_bRequestedHighPriorityDownload = false;
    bool m_bWroteNoMsgBoxFlag = false;
    bool m_bUIDisabled = false;
    bool m_bOfflineSession = false;  // the work-queue window's offline test

    // ==== Header retrieval for the edited dictation
    void RegisterHeaderRetrieval();
    void ResponseToRetrieveTemplate(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest);
    void RaiseRetrieveNewHeader(const QString& sUtteranceID, QString sErrorString);

    // ==== Session services (see the public block)
    void RegisterSessionServices();
    void HandleSplitDictationRequest(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest);
    QString NewSplitID(QString& sError, const std::shared_ptr<ReqServer::clsGenericRequest>& objSplit);
    void SignalResponseFromSplitRequest(qint32 lID);
    QString sfnOffsetFile(const ReqServer::clsUtteranceObject& objUtterance);
    void SetAudioStart(ReqServer::clsUtteranceObject& objUtterance, qint32 lOffset);
    void SetAudioEnd(ReqServer::clsUtteranceObject& objUtterance, qint32 lOffset);
    void SetAudioOffset(ReqServer::clsUtteranceObject& objUtterance, const QString& sElement, qint32 lOffset);
    void EraseOrphanedSubdocuments();
    void EraseTempFiles();
    void HandleCurRelInfoRequest(std::shared_ptr<ReqServer::clsDatabaseRequest>& objDatabaseRequest);
    QString CurRelInfoPath() const;
    template <class F>
    auto WithInstallOption(const QString& sProperty, const QString& sMissing, F&& use);
    void InitStartupGracePeriods();
    bool LoginWaitsOnReleaseCheck();
    qint16 AdditionalGracePeriodsRemaining();
    bool ForceReplyOnInstall();
    void KickOffNewRelease(clsRelInfoXML& objRelInfo);
    QString sfnDownloadUrl(const QString& sInstallURL);
    void CheckInstalls(const QString& sFolder, const QString& sMajor, const QString& sMinor, const QString& sPatch);

    void ShowLockWarning(const QString& sMessage);
    QString m_sMachineID;
    xml::Node objfnPrinterList();
    xml::Node m_objInstitutionPrinterList;
    class TimerFormLink;
    void LoadMessageWindow();
    void UnloadMessageWindow();
    void PostShutDownDBRMessage();
    void StartProcessMonitor();
    void ArmShutDownTimer(const QString& sDatabaseURL);
    void ShowShutDownWindow();

    std::shared_ptr<frmWndProc> m_frmWndProc;
    std::shared_ptr<TimerFormLink> m_objTimerFormLink;
    std::shared_ptr<frmTimers> m_frmTimers;
    std::unique_ptr<idlewatch::clsIdleWatch> m_objCallShutDownTimer;
    com::Subscription m_callShutDownSink;
    qint32 m_lNextSegmentID = 0;
    qint16 m_nStartupGracePeriods = 0;
    bool m_bPromptForInstall = false;
    QString m_sNewReleaseDir, m_sNewReleaseVersion;
    std::shared_ptr<clsQNMTDocStateVars> m_objDocStateVars;

    // ==== Session utilities, diagnostics, page addresses, pause and inactivity, the
    //      location change (see the public block)
    void RegisterSessionUtilities();
    // Stops the inactivity window and unloads it and the location dialog.
    void UnloadSessionWindows();
    bool DoOverrideBusy();
    // The session's servlet address with its servlet path replaced by sPath.
    QString PageURL(const QString& sPath) const;
    void LaunchPage(const char* sMember, const QString& sPath);
    void HandleHL7Search(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    QString UploadLogURL();
    void InitializePhysicalAddress(clsAppMachineInfo& objMachineInfo);
    void SetMachineOS(clsAppMachineInfo& objMachineInfo);
    qint32 InactivityTimeOutSeconds();
    // The texts of nodes of the institution file (SearchLists_<institution>_<location>.xml),
    // in the order asked, from one reading of the file; none for a missing node, and for
    // every node when the file is missing.
    std::vector<std::optional<QString>> InstitutionFileValues(const QStringList& paths);
    void AfterPingFromLocationChange(ReqServer::clsDatabaseRequest& objDatabaseRequest);
    void CopyAmendmentAudio(const QString& sSourceID, const QString& sTargetID);
    class InactivityLink;
    std::shared_ptr<platforminfo::clsPlatformInfo> m_objOSInfo;
    std::shared_ptr<InactivityLink> m_objInactivityLink;
    std::shared_ptr<frmInactivityShutDown> m_frmInactivityShutdown;
    std::vector<com::Subscription> m_inactivitySinks;
    qint32 m_lInactivityTimeOutSeconds = 0;
    std::shared_ptr<frmWorkQueueLocation> m_frmWorkQueueLocation;
    std::unique_ptr<frmWd2000QAWarning> m_frmWd2000QAWarning;
    bool m_bQAWarningShown = false;
    bool m_bWQLFormLoaded = false;
    bool m_bTranscriptionMetricsFormLoaded = false;
    qint32 m_lLastEdited = 0;
    QString m_sTemplateName, m_sLastDownload, m_sBusinessEntity, m_sSpeaker, m_sWorkType, m_sOrderDescription;

public:
    // ==== The dictation being edited as the editor reads it, the productivity log's mouse
    //      hook, the problem-report form and the script-playback object (CurrentDictationViews,
    //      AudioOffsets, SupportServices)
    // "CC:  " and the first copy-to name, each further name on a line of its own.
    QString CurrentCCList();
    // Without a dictation being edited both arguments stay as passed; blank offsets give 0.
    QVariant CurrentAudioOffsets(qint32& lStartOffset, qint32& lEndOffset);
    // Later mouse clicks go to the productivity log of the dictation now current.
    void ResetProductivityLog();
    // Shows the problem-report form modeless; its window handle in hWnd.
    void ShowProblemReportForm(qint32& hWnd);
    // Held for a test client that drives it; the session reacts to none of its events.
    std::shared_ptr<recorder::clsPlayBackWrapper> PlayBackWrapper() const { return m_objPlayBackWrapper; }
    void SetPlayBackWrapper(std::shared_ptr<recorder::clsPlayBackWrapper> objPlayBack) {
        m_objPlayBackWrapper = std::move(objPlayBack);
    }

private:
    void SetupMouseHook();
    std::shared_ptr<clsMouseHook> m_objMouseHook;
    std::shared_ptr<frmProblemReport> m_frmProblemReport;
    std::shared_ptr<recorder::clsPlayBackWrapper> m_objPlayBackWrapper;
};

}  // namespace QNMTState
