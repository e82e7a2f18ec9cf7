#pragma once
// frmContainer: the editor's main window. It hosts the document framer and the status bar,
// runs the session start-up chain with its checks, creates and holds the state object,
// the document object, the dialog controller and the work flow, starts the login and
// answers the state object's login and session events; the window is shown only after
// the login. Its members are split by job over the files of this folder.
#include "editor/commands/CommandTargets.h"
#include "editor/session/AudioTime.h"
#include "editor/session/EditorLinks.h"
#include "platform/forms/Form.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/win/Types.h"

#include <QMap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QLabel;
class clsAppMachineInfo;
namespace word {
class Application;
class Document;
}  // namespace word
namespace forms {
class ProgressBar;
class Panel;
class StatusBar;
class TimerControl;
}
namespace modContainerWndProc {
class frmSubClass;
}

namespace ReqServer {
class ICrashHandler;
}

namespace word {
class Application;
class Document;
}

namespace addin {
class cQuillon;
}
namespace editor::panels {
class ctlAudioProgress;
class ctlMTInstruction;
}

namespace editor {

class ContainerAudioHost;
class ContainerDocumentHost;
class ContainerInstructionHost;
class SessionSettings;
class DocumentHost;
class ctlDummy;
class DSOFramer;
class StateManager;
class frmProgressTimer;
class frmTestDisplay;
class frmPaused;
class QNctrl;

// The word-alignment reader's programmatic identifier: creating one proves the system's
// components can be made.
inline constexpr const char* kWalFileProgId = "SpeedProbeV10.WalFile";

// The window's bounds (twips) beside a task bar (twips), the whole screen without one.
QRect sfnBoundsBesideTaskBar(qint32 screenWidth, qint32 screenHeight, std::optional<QRect> taskBar);

class frmContainer : public forms::Form, private forms::ReportWindow {
    Q_OBJECT
public:
    // Form_Initialize and Form_Load.
    explicit frmContainer(EditorParts parts, QWidget* parent = nullptr);
    ~frmContainer() override;

    // ---- Start-up
    void Init(win::HWND hStartupForm, const QString& sVersion, const QString& sLogRoot);
    void InitWord();
    void InitController();
    void StartLogin();
    void HideSplashScreen();
    void PositionHiderLabel();
    void ShowAntiVirusMessage();
    bool Initialized() const { return m_bInitialized; }
    bool ShowingStartupMessage() const { return m_bShowingStartupMessage; }
    bool ForcingProcessTermination() const { return m_bForcingProcessTermination; }
    void SetLoginCanceled(bool bValue) { m_bLoginCanceled = bValue; }
    bool LoginCanceledFlag() const { return m_bLoginCanceled; }
    bool RestartInProcess() const { return m_bRestartInProcess; }
    void SetRestartInProcess(bool bValue) { m_bRestartInProcess = bValue; }

    // ---- The session start-up chain; andThen runs when it has completed or stopped after
    // a step that does not end the editor.
    void InitializeQuillonSession(const QString& sLogRoot, std::function<void()> andThen);
    void InitLogs(const QString& sLogRoot);
    void WriteCurrentLogRoot(const QString& sLogRoot);
    void InitQueue();
    // True once a start-up step has ended the editor.
    bool EditorEnded() const { return m_bEditorEnded; }
    bool SuppressingFramerActivationLogging() const { return m_bSuppressFramerActivationLogging; }
    void SuppressFramerActivationLogging(bool bOn) { m_bSuppressFramerActivationLogging = bOn; }

    // ---- Start-up environment checks
    bool HasPrivilegesToRun();
    // What the start says of a folder it may not write, and the title it says it under.
    static QString NoWritePermissionText(const QString& folder);
    static QString NoWritePermissionTitle();
    bool bfnHasWritePrivileges(const QString& sFolder, QString& sFailedFolder);
    bool bfnHasWritePrivilegesToPath(const QString& sFolder);
    bool bfnHasRegistryPrivileges();
    bool bfnHasPrivilegesToSetAttributes();
    void CheckDiskSpace();
    void CheckWhetherQNMTIsRunning(std::function<void()> andThen);
    void CheckWordVersion();

    // ---- Restart hand-over and process clean-up
    void SetWordPID(const QString& sPID);
    bool UserShutdown() const { return m_bUserShutdown; }
    void CheckIfWeAreRestarting();
    void CloseQNMTRecoveryWindow();
    bool TerminateLastInstanceOfWord();
    void CheckProcMonStatus();

    // ---- Custom-dictionary registry repair
    void FixDictionaryRegValues();
    void MakeSureDictionaryIsEnabled(const QString& sKey, qint32 n);

    // ---- Status bar, progress and prevented actions
    void SetStatus(const QString& sMessage);
    QString CurrentStatus();
    void StartProgressStatus(const QString& sMessage);
    void StopProgressStatus(const QString& sMessage);
    bool IsPrevented(qint32 eOptionID);
    void SetupStatusBar();
    void InstructionStatus(const QString& sMessage);
    void ShowSplitLabel(bool bShow, qint32 lStart, qint32 lEnd);
    void AlertAboutServerFieldUpdate(const QString& sAlert);
    void HideAlertAboutServerFieldUpdate();
    void WriteHangDumpFlag(bool bSet);
    void ShowInstructionIcon(bool bShow, bool bNew);
    void ShowTheInstructionIcon(bool bNew);
    void HideTheInstructionIcon();
    void StatusBar1_PanelClick(forms::Panel& panel);
    forms::StatusBar& StatusBar1() const { return *m_statusBar; }
    forms::ProgressBar& ProgressBar1() const { return *m_progressBar; }
    frmProgressTimer* ProgressTimer() const { return m_frmProgressTimer.get(); }

    // ---- Start-up logs
    void InitializeErrorLog(const QString& sErrorsLogName);
    void InitializeMachineInfo(const QString& sAppPath, const QString& sVersion);
    void InitUploadParamsXML(const QString& sLogRoot);

    // ---- Service-pack notice, Works test, auto-save recovery
    void PatchWord(const QString& sWordVersionName, const QString& sUpdateAddress, const QString& sRecommendedUpgrade);
    bool bfnWorksInstalled();
    void RecoverQuillonAutoSaveFiles();

    // ---- Process monitor, debuggers, forced crash
    void StartProcMon();
    void CheckDebuggerOptions();
    QString AttachDebuggerString(const QString& sProcessName);
    bool ForceCrash(const QString& sProcessName);

    // ---- State-object events and their helpers
    QString AddinLoadWarning(qint32 nVersion, qint32 lErrorNumber, const QString& sErrorText);
    void SaveRestartInfo();
    const RestartInfo& SavedRestartInfo() const { return m_udtRestartInfo; }
    bool RestartInfoSaved() const { return m_bRestartInfoSaved; }
    void EraseShutdownFlag();
    void WriteSubClassHwnd();
    void SetSendKeys(const QString& sKeysToSet) { m_sKeysToSend = sKeysToSet; }
    win::HWND CommandWindow() const;
    win::HANDLE StartupEvent() const { return m_hStartupEvent; }

    // ---- Session objects
    StateLink* StateObject() const { return m_objQuillonState.get(); }
    DocumentLink* DocumentObject() const { return m_objDocument.get(); }
    DialogControllerLink* DialogController() const { return m_objDialogController.get(); }
    DSOFramer& Framer() const { return *m_oFramer; }
    QLabel& HiderLabel() const { return *m_lblHideDocLoad; }

    // Raised when the window has unloaded and cleaned up: the session is over.
    com::Event<> SessionClosed;
    // Who gets the start-up event's handle and the start-up form at the client's
    // initialisation: the start-up form hands them over and is then unloaded.
    std::function<win::HANDLE()> takeStartupEvent;

    // ---- The joins of the document object
    // Attaches to the running word processor (EditorParts::runningWord) or starts one, and
    // opens the hidden document that stays beside the framed one; its name.
    QString InitializeParentWordReferences();
    void CloseParentWordApp();
    // What the document object calls of this window, with the state manager's options.
    DocumentHost& DocumentHosting(StateManager* state);
    // Loads a dictation's header state into the header area (whoever joins the dialog
    // controller sets it); unset, no header is shown.
    std::function<void(const QString&)> initializeHeaderInstance;
    // The current dictation's header field value (whoever joins the dialog controller sets
    // it); unset, every field reads empty.
    std::function<QString(qint16 fieldTypeId)> currentFieldValue;

private:
    friend class ContainerDocumentHost;
    // The keyboard rule asks at each key typed here: only a dictation wholly in takes text.
    Report report() const override;
    std::shared_ptr<word::Application> m_objParentWordApp;
    std::shared_ptr<word::Document> m_objParentDoc;
    std::unique_ptr<ContainerDocumentHost> m_documentHost;

    // ---- State-object events
    void SubscribeToState();
    void m_objQuillonState_LoginDialogLoaded();
    void m_objQuillonState_LoginVisible(qint32 hWnd);
    void m_objQuillonState_LoginStatus(const QString& sStatus);
    void m_objQuillonState_ServerNotAnswering(const QString& sNotice);
    void m_objQuillonState_LoginCanceled();
    void m_objQuillonState_QuillonClientInitialized();
    void m_objQuillonState_ActivateWord();
    void m_objQuillonState_InactivityShutDown(qint32 hWnd);
    void m_objQuillonState_JustShowedStateForm();
    void m_objQuillonState_SetThisWindowForeground(qint32 hWnd);
    void m_objQuillonState_DictionarySettingChange(bool bLoad);
    // The medical dictionaries loaded into the word processor or removed from it, and the
    // open document's misspellings underlined again by them.
    void ApplyDictionarySetting(WordAppLink& wordApp, bool bLoad);
    void m_objQuillonState_SuppressMessageBoxes();
    void m_objQuillonState_TurnOffDownloadLights();

    void SetupPaths(const QString& sAppPath);
    // Ends the editor at once; the chain stops after the step that called it.
    void EndEditor();
    void RunChainPart(const std::function<void()>& part);
    void ContinueSession(std::function<void()> andThen);
    void TryRunningCheck(qint32 nTry, qint32 nTries, std::function<void()> andThen);
    void Cleanup();
    void Form_QueryUnload(bool& bCancel, qint32 nUnloadMode);
    void SetFocusOnDoc();
    void AttachToProcessIfNecessary(const QString& sProcessName, qint16& nCount);

    EditorParts m_parts;
    DSOFramer* m_oFramer;
    forms::StatusBar* m_statusBar;
    forms::ProgressBar* m_progressBar;
    QLabel* m_lblHideDocLoad;
    std::unique_ptr<modContainerWndProc::frmSubClass> m_frmSubClass;
    std::unique_ptr<frmProgressTimer> m_frmProgressTimer;
    std::unique_ptr<frmTestDisplay> m_frmTestDisplay;
    std::unique_ptr<clsAppMachineInfo> m_objMachineInfo;
    std::shared_ptr<ReqServer::ICrashHandler> m_objCrashHandler;
    std::shared_ptr<StateLink> m_objQuillonState;
    std::shared_ptr<DocumentLink> m_objDocument;
    std::shared_ptr<DialogControllerLink> m_objDialogController;
    std::shared_ptr<QueueLink> m_objQueue;
    std::vector<com::Subscription> m_stateSinks;
    QMap<QString, QVariant> m_colPreventedActions;
    RestartInfo m_udtRestartInfo;

    win::HWND m_hStartupForm = 0;
    win::HANDLE m_hStartupEvent = 0;
    QString m_sLogRoot, m_sVersion, m_sDummyDocName, m_sKeysToSend, m_sLastCrashTime;
    // The status bar's notice of a server that does not answer, and what it covered.
    QString m_sServerNotice, m_sStatusBeforeServerNotice;
    // What the login said stays locked to her: the line with no document open, until one is.
    QString m_sStillHersNotice;
    std::optional<QString> m_sWordPID;
    qint32 m_nFocusActions = 0;
    bool m_bUserShutdown = false;
    bool m_bInitialized = false;
    bool m_bShowingStartupMessage = false;
    bool m_bForcingProcessTermination = false;
    bool m_bLoginCanceled = false;
    bool m_bRestartInProcess = false;
    bool m_bRestartInfoSaved = false;
    bool m_bWordCrashed = false;
    bool m_bSuppressFramerActivationLogging = false;
    bool m_bContainerHasFocus = true;
    bool m_bFramerActivation = false;
    bool m_bJustShowedStateForm = false;
    bool m_bEditorEnded = false;
    bool m_bCleanedUp = false;

    // ---- Shutdown, abnormal shutdown, restart and word-processor crash recovery, pause,
    // the command rows (ContainerShutdown.cpp, ContainerRestart.cpp, ContainerPause.cpp,
    // ContainerFocus.cpp, ContainerLinks.cpp, ContainerLayout.cpp,
    // ContainerMetrics.cpp, ContainerCommands.cpp)
public:
    // What the rows and the shutdown call of the session objects beyond the links above;
    // whoever binds those objects sets them (an unset getter reads as no object).
    void SetCommandTargets(CommandTargets targets);
    const CommandTargets& Targets() const { return m_targets; }
    bool IsAbnormalShutDown(qint32 nUnloadMode);
    // What the exit question says first of the uploads that have not reached the server.
    static QString WaitingUploadsNotice(const QStringList& ids);
    void tmrSupportPrompt_Timer();
    void RestartQuillon(bool bRestartFromCurrentInstance, bool bWordCrashed);
    void RestartFromCurrentInstance();
    void HandleWordCrash(qint32 dwWordPID);
    void ReinitializeWord(bool bReattachAddin);
    // ---- After a word-processor crash
    // A parent word processor that died is replaced by a new one for the framer and the
    // parent document.
    void ReplaceDeadParentWord();
    void ReleaseModuleReferences();
    bool Paused() const { return m_bPaused; }
    void PauseApplication();
    void UnloadPauseForm();
    frmPaused* PauseForm() const { return m_frmPaused.get(); }
    // Focus actions (bits): run when the framed document next gets the focus.
    enum FOCUS_ACTION : qint32 { faAutoCorrect = 1, faOptionsDialog = 2, faAltK = 4, faSendKeys = 8 };
    void SetFocusAction(qint32 eAction);
    void CheckForFocusActions();
    void HandleAltKey();
    void HandleEscapeKey();
    bool AltKeyWarningDisplayed() const { return m_bAltKeyWarningDisplayed; }
    // Menu and link actions, file dialogs, the framer's file menu, the toolbar's tools.
    void ShowOptions();
    void ShowFindwell();
    void LinkToNorvane();
    void ShowTranscriptionMetrics();
    void PDFHelp();
    void ReleaseNotes();
    void DownloadDebugger();
    void LaunchTrainingLink();
    void QAReviewTraining();
    void FileSaveAs();
    void FilePrint();
    void SetDSOFramerMenu();
    void SetToolBarButtons();
    bool ContainerHasFocus();
    // The shortcut hint of the current mode and review interface.
    QString DocFocusToolTip();
    void UpdateToolTip() { SetDocFocusToolTip(); }
    void oFramer_GotFocus();
    void oFramer_LostFocus();
    void oFramer_OnActivationChange(bool bGoingActive);
    QNctrl& QNctrl1() const { return *m_QNctrl1; }
    // Layout: the window beside the task bar; the pass after a dialog of the given height;
    // the document and the status bar placed again for the window's size.
    void SizeFormBasedOnTaskBar();
    void m_objDialogController_CurrentDialogHeight(double sHeight);
    // The insert-contact panel's choice, its runs of blanks made one, typed over the caret.
    void m_objDialogController_InlineInsert(const QString& sText);
    double PositionQuillonControl(double sDocumentTop);
    void Form_Resize();
    // Twips: where the document ends, above the status bar.
    double DocumentBottom() const;
    // The transcription metrics report, printed from the word processor outside the window.
    void m_objQuillonState_PrintTranscriptionMetrics(const QString& sTitle, const QStringList& sarrUploadsHeaders,
                                                     const QStringList& sarrUploadsValues,
                                                     const QStringList& sarrMetricsHeaders,
                                                     const QStringList& sarrMetricsValues,
                                                     const QStringList& sarrHistoryHeaders,
                                                     const QStringList& sarrHistoryValues);
    QString MetricsPrintFile() const;
    word::Application& WordAppOutsideContainer();
    // Makes the word processor outside the window (a new, started stand-in instance unless set).
    std::function<std::shared_ptr<word::Application>()> makeOutsideWord;
    // At the editor's end: the outside word processor's CBT hook released, and the instance
    // quit unless the user keeps documents in it.
    void CleanupOutsideContainerWordApp();
    // The user's own documents in the outside word processor (File > New and Open), which
    // end with the editor: each with changes asks whether to save them first. False when the
    // user kept one open (Cancel), which stops the exit.
    bool CloseOutsideWordDocuments();
    bool WordCrashed() const { return m_bWordCrashed; }
    // The outside effects of a forced end, replaced in tests: the start of the crash-recovery
    // program (its argument list), the editor's own end and restart (the arguments of
    // modAppTrace::CallTerminateQuillon).
    std::function<bool(const QStringList&)> startCrashRecovery;
    std::function<void(qint32 processId, bool userShutdown, bool restart, bool exitProcess)> terminateQuillon;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool bfnRestartQuillon();
    bool bfnShowShutDownWarningPrompt();
    void ShowShutdownSupportPrompt();
    void ForcedEnd();
    void RestartWholeEditor();
    bool CanPauseApp();
    void PauseApp();
    void ResumeApp();
    void PauseOrResume(bool bPause);
    void ResumeApplication();
    void RegisterCommandRows();
    void m_frmPaused_StopPause();
    void ClearFocusAction(qint32 eAction);
    bool DoFocusAction(qint32 eAction) const;
    void HideAltKeyWarning();
    void SetDocFocusToolTip();
    bool InContainerWindow();
    void WithState(const char* procedure, const std::function<void(CommandState&)>& action);
    void WithStateQuietly(const std::function<void(CommandState&)>& action);
    QNctrl& MakeToolbar();
    void AddMetricsTopicDivider(const QString& sText, word::Application& objWord, bool bBlankLines);
    void FillTable(word::Document& objDoc, const QStringList& sarrHeaders, const QStringList& sarrValues);

    CommandTargets m_targets;
    std::unique_ptr<forms::TimerControl> m_tmrSupportPrompt;
    std::unique_ptr<frmPaused> m_frmPaused;
    com::Subscription m_pauseSink;
    qint32 m_iAbnormalShutDownKind = 0;
    qint32 m_iSupportPromptTicks = 0;
    bool m_bInSupportPrompt = false;
    bool m_bRestartFromCurrentInstance = false;
    bool m_bRestartRequested = false;
    // The support prompt completes the session's end that the system asked for: nothing
    // starts the editor again.
    bool m_bEndingWithoutRestart = false;
    bool m_bPaused = false;
    bool m_bAltKeyWarningDisplayed = false;
    std::vector<com::Subscription> m_framerSinks;
    bool m_bInteropCCListDisplayed = false;
    QNctrl* m_QNctrl1 = nullptr;
    std::shared_ptr<word::Application> m_objOutsideWord;
    // ---- end of the shutdown, restart and pause block

    // ---- The audio progress and MT-instruction panels (ContainerPanels.cpp,
    // ContainerPanelHosts.h)
public:
    panels::ctlAudioProgress& AudioProgressControl() const { return *m_audioProgress; }
    panels::ctlMTInstruction& MTInstructionControl() const { return *m_mtInstruction; }
    // The panel takes the session's position, speed and volume; the action picks its slider.
    void DisplayAudioProgress(const std::shared_ptr<addin::cQuillon>& session, qint16 action);
    void HideAudioProgressControl();
    void TearDownAudioProgress();
    void ResetAudioProgressDisplayed(bool bDisplayed);
    bool AudioProgressDisplayed();
    // The MT-instruction flags: the panel wanted open, its form shown, the dictation's
    // instructions and new instructions (their status-bar icon).
    void ResetMTInstructionsCtlDisplayed(bool b) { m_bMTInstructionsCtlDisplayed = b; }
    bool MTInstructionCtlDisplayed() const { return m_bMTInstructionsCtlDisplayed; }
    void ResetMTInstructionsFrmDisplayed(bool b) { m_bMTInstructionsFrmDisplayed = b; }
    bool MTInstructionFrmDisplayed() const { return m_bMTInstructionsFrmDisplayed; }
    void ResetMTInstructionsIconDisplayed(bool b) { m_bMTInstructionsIconDisplayed = b; }
    bool MTInstructionIconDisplayed() const { return m_bMTInstructionsIconDisplayed; }
    void ResetMTInstructionsNewIconDisplayed(bool b) { m_bMTInstructionsNewIconDisplayed = b; }
    bool MTInstructionNewIconDisplayed() const { return m_bMTInstructionsNewIconDisplayed; }
    // The interop contact-list dialog is shown (the document focus's status-bar hint).
    void ResetV9CCListDisplayed(bool b) { m_bInteropCCListDisplayed = b; }
    // +57: the instruction panel shown by the next layout pass, or hidden, while the
    // session uses MT instructions and the dictation has some.
    void DisplayMTInstructionControl();
    void HideMTInstructionControl();
    // The session settings, whoever binds them; unset, MT instructions are not in use.
    std::function<const SessionSettings*()> sessionSettings;
    // Asks for a layout pass as the current dialog does (the pass again with the last height
    // unless set by whoever joins the dialog manager).
    std::function<void()> requestLayoutPass;
    // Gives the header area's current dialog the focus; unset, nothing does.
    std::function<void()> focusCurrentDialog;
    // ---- contact panel: places the contact panel at top (twips) in the layout pass and
    // answers the height it takes; unset, there is none.
    std::function<double(double sTop)> positionContactList;

private:
    friend class ContainerAudioHost;
    friend class ContainerInstructionHost;
    void CreatePanels();
    // Reads the key bindings again: at the client's start and after a word-processor restart.
    void InitAudioProgress();
    void RegisterPanelRows();
    void RequestLayoutPass();
    double PositionAudioProgressBar(double sTop);
    double PositionInstructionControl(double sTop);
    bool MTInstructionsInUse();
    void AudioProgressControl_Hide();
    // The control a panel took the keyboard from gets it back with its caret and selection;
    // false when it no longer shows.
    static bool GiveTheKeyboardBackTo(const QPointer<QWidget>& control);

    std::shared_ptr<ContainerAudioHost> m_audioHost;
    std::shared_ptr<ContainerInstructionHost> m_instructionHost;
    panels::ctlAudioProgress* m_audioProgress = nullptr;
    panels::ctlMTInstruction* m_mtInstruction = nullptr;
    // Where the keyboard was when the instruction command, or the audio command from outside
    // the document, gave it to the panel.
    QPointer<QWidget> m_focusBeforeInstructions;
    QPointer<QWidget> m_focusBeforeAudio;
    bool m_bAudioProgressDisplayed = false;
    bool m_bMTInstructionsCtlDisplayed = false;
    bool m_bMTInstructionsFrmDisplayed = false;
    bool m_bMTInstructionsIconDisplayed = false;
    bool m_bMTInstructionsNewIconDisplayed = false;
    double m_dLastDialogHeight = 0;
    // ---- end of the panels block

    // ---- The framer's file menu, the word processor outside the window and the focus
    //      sink (ContainerFileCommands.cpp, ctlDummy.h)
public:
    // The outside word processor shown with its own File Open or File New dialog; the
    // document the user then opens lives there, untracked.
    void ShowWordOpenDialog();
    void ShowWordFileNewDialog();
    // New, open, close and save as are the window's; 3 does nothing; any other item the
    // framer carries out itself.
    void oFramer_OnFileCommand(qint32 nItem, bool& bCancel);
    ctlDummy& Dummy1() const { return *m_ctlDummy1; }
    void ctlDummy1_GotFocus();
    // The type of the dialog the header area shows (1 the header, 3 the contact list), and
    // the first field of that dialog given the focus; unset, the focus sink gives the
    // focus to the document.
    std::function<qint32()> currentDialogType;
    std::function<void(qint32 nDialogType)> cycleDialogToFirstTab;

private:
    void CloseDocumentFromFileMenu();
    void SaveDocumentFromFileMenu();
    void ShowOutsideWordDialog(qint32 nDialog, const char* sProcedure);
    void SetCBTHookOnExternalWord(bool bRelease);
    ctlDummy* m_ctlDummy1 = nullptr;
    // ---- end of the file-menu block
};

}  // namespace editor
