#pragma once
// What the command rows and the main window's shutdown, restart and pause call of the
// session objects, beyond the start-up's links: each is the members used, named as the
// objects name them. The work flow (clsQueue), the document object (clsDocument), the
// session settings (clsSessionSettings) and the state object (clsStateMain) implement
// them where they are bound to the main window; tests give recording fakes.
#include <QString>
#include <functional>

namespace editor {

// Work-queue modes (WorkQueueModeType) and the review interfaces' version 10.
enum WorkQueueModeType : qint32 { Normal = 0, PendingListReview = 1, MTReviewOriginal = 2, RDR = 3, MTReviewCurrent = 4 };
inline constexpr qint32 v9Interface = 1, v10Interface = 2;

// The work flow (clsQueue).
class CommandWorkFlow {
public:
    virtual ~CommandWorkFlow() = default;
    virtual bool Busy() = 0;
    virtual void SetBusy(bool bValue) = 0;
    virtual void CloseBusyEvent() = 0;
    virtual void GetNext(bool bCheckGetNextOption) = 0;
    virtual void UploadAndGetNext(bool bOverrideWarnings) = 0;
    virtual qint32 UploadCurrentDictation(bool bRefreshCache, bool bLoadEmptyDoc, bool bOverrideWarnings) = 0;
    virtual void CreateDictation() = 0;
    virtual void UploadAndCreateDictation() = 0;
    virtual void SplitCurrentDictation() = 0;
    virtual void Show() = 0;
    virtual void HandleNextFileDownloaded(QString& sFileName) = 0;
    virtual void HandleNewDictationCreated(QString& sFileName) = 0;
    virtual void TryToGetHighPriorityDictation() = 0;
    virtual void GetUnlockInfo(QString& sID, QString& sLocation, QString& sStatus, QString& sConfigFile) = 0;
    virtual void TearDown() = 0;
    // Pends the loaded dictation with the message, or keeps it as a split's potential note.
    virtual void PendCurrentDictation(const QString& sPendingMessage, bool bPotentialSplitPend) = 0;
};

// The dictation document object (clsDocument).
class CommandDocument {
public:
    virtual ~CommandDocument() = default;
    virtual bool QuillonDocumentLoaded() = 0;
    virtual bool IsNewSplitSegmentContainingText() = 0;
    virtual QString SaveAndCloseQNMTDoc(bool bUploadRequested, bool bSave) = 0;
    virtual void HandleFailedLoad() = 0;
    virtual QString CurQuillonDocName() = 0;
    virtual void RetrieveExisting(const QString& sFileName, qint32 lSegmentStart, bool bPositionAudio,
                                  bool bInsertingPending, bool bNewlySplit) = 0;
    virtual void HandleWordCrash() = 0;
    virtual void TearDown() = 0;
    virtual void TearDownTemplateChooser() = 0;
    virtual void ShowAmendmentDialog() = 0;
    virtual void ShowHoldNoteDialog() = 0;
    virtual void ShowTemplateChooser() = 0;
    virtual void ShowInstructionDialog() = 0;
    // The word processor's document of the loaded dictation is set.
    virtual bool HasCurrentDoc() = 0;
    virtual void HighlightNextQARevision() = 0;
    virtual void HighlightPrevQARevision() = 0;
    virtual void RejectRevision() = 0;
    virtual void HighlightNextMTRC() = 0;
    virtual void HighlightPreviousMTRC() = 0;
    virtual void HighlightNextPR() = 0;
    virtual void HighlightPreviousPR() = 0;
    virtual void ToggleDisplayedRevisions() = 0;
    virtual void ToggleTrackChanges() = 0;
};

// The session settings (clsSessionSettings).
class CommandSettings {
public:
    virtual ~CommandSettings() = default;
    virtual qint32 WorkQueueMode() = 0;
    virtual qint32 QAReviewInterface() = 0;
    virtual qint32 PendingReasonInterface() = 0;
    virtual qint32 TemplateInterface() = 0;
    virtual bool CreateHasShortCut() = 0;
    virtual bool SplitHasShortCut() = 0;
    virtual bool LimitAltNQueue() = 0;
    virtual QString Transcriptionist() = 0;
    virtual bool HideButtonsWithShortCuts() = 0;
    virtual qint32 CCListInterface() = 0;
    virtual bool HeaderEditEnabled() = 0;
};

// The state object (clsStateMain) and the current dictation's record.
class CommandState {
public:
    virtual ~CommandState() = default;
    virtual bool IsVersionGraded() = 0;
    virtual bool EnabledForMTReview() = 0;
    // The current dictation's record: who uploaded it and the document it is linked to.
    virtual QString DocumentUploadLogin() = 0;
    virtual QString LinkedDocumentID() = 0;
    // The current dictation's record (CurrentUtteranceObject) grants grading.
    virtual bool HasMTReviewSGPermission() = 0;
    virtual bool PromptOnExit() = 0;
    // The dictations whose upload has not reached the server yet.
    virtual QStringList WaitingUploads() = 0;
    virtual bool SessionHadCommunicationsErrors() = 0;
    virtual void UnlockSingleDictation(const QString& sID, const QString& sLocation, const QString& sStatus,
                                       const QString& sConfigFile, bool bRelease) = 0;
    virtual bool HaveHighPriorityMessage() = 0;
    virtual void DisplayHighPriorityMessage() = 0;
    virtual bool WorkQueueDialogVisible() = 0;
    virtual void SetWorkQueueDialogVisible(bool bVisible) = 0;
    virtual bool CanBePaused() = 0;
    virtual void PauseState() = 0;
    virtual void ResumeState() = 0;
    // The state program's forms (their window handles) and links.
    virtual qint32 ShowOptionsDialog() = 0;
    virtual void ShowFindwellPage() = 0;
    virtual void LaunchWhatsNew() = 0;
    virtual qint32 ShowTranscriptionMetricsDates() = 0;
    virtual void LaunchPDFHelpLink() = 0;
    virtual void LaunchFeatureNotesLink() = 0;
    virtual void LaunchTrainingLink() = 0;
    virtual void LaunchQAReviewTrainingLink() = 0;
    virtual qint32 ShowAboutForm() = 0;
    virtual qint32 ShowProblemReportForm() = 0;
};

// The transcription session of the loaded dictation (cQuillon), reached through the add-in.
class TranscriptionSession {
public:
    virtual ~TranscriptionSession() = default;
    // Pauses the playback when it answers True.
    virtual bool CanBePaused() = 0;
    virtual void PauseState() = 0;
    virtual void ResumeState() = 0;
    // The tick count of the last key counted in the document, 0 when it cannot tell.
    virtual qint32 TimeOfLastKeystroke() = 0;
};

// The dialog controller (clsDialogController): the review grids' saves and the review
// commands' routes.
class CommandController {
public:
    virtual ~CommandController() = default;
    virtual void SavePendingReasonXML() = 0;
    virtual void SaveMTReviewXML() = 0;
    virtual void SaveQAReviewXML() = 0;
    virtual void ShowDialogFromShortCut(qint32 eDialogType, const QString& sAction, bool bEnabled) = 0;
    virtual bool AllowRDRCorrection() = 0;
    virtual bool InRDRCorrectionMode() = 0;
    virtual void ToggleMTReviewDisplay() = 0;
    virtual void Toggle100PercentGrade() = 0;
    virtual void ResolveSelectedPendingReason() = 0;
    virtual void ReviseGradingScore() = 0;
    virtual void TogglePendingReasonDisplay() = 0;
    // 0 while no grid of the review dialog is active.
    virtual qint32 GetActiveGrid() = 0;
    // The dialog the header area shows now (DIALOG_TYPE).
    virtual qint32 CurrentDialogType() = 0;
    virtual void ShowDialog(qint32 eDialogType, bool bEnabled, const QString& sFirstChar) = 0;
    // The current dialog of the header area (clsDialog.Show).
    virtual void ShowCurrentDialog(qint32 eDialogType, bool bEnabled, bool bHideCurrent, const QString& sFirstChar) = 0;
};

// The word-processor wrapper (clsWordApp), beyond the start-up's link.
class CommandWordApp {
public:
    virtual ~CommandWordApp() = default;
    virtual void RecordCurrentDocuments(const QString& sSource) = 0;
    virtual void RestoreOriginalWindowState(bool bHide) = 0;
    virtual void SetDocumentObjectAddress(qint64 lAddress) = 0;
    virtual qint32 QuillonDocumentCount() = 0;
    virtual void SetQuillonDocumentCount(qint32 nCount) = 0;
    virtual void TearDown() = 0;
    // 1 record a macro, 2 the keyboard customisation dialog, 3 the macros dialog.
    virtual void DoSpecialAction(qint32 eActionType) = 0;
    virtual void StopMacro() = 0;
    // The word processor's Version text.
    virtual QString Version() = 0;
};

// Where the rows find them; a getter answers null while the object is not there, and
// the row then fails with error 91 (logged by the window procedure).
struct CommandTargets {
    std::function<CommandWorkFlow*()> workFlow;
    std::function<CommandDocument*()> document;
    std::function<CommandSettings*()> settings;
    std::function<CommandState*()> state;
    std::function<CommandWordApp*()> wordApp;
    std::function<TranscriptionSession*()> session;
    std::function<CommandController*()> controller;
};

// The target or error 91.
CommandWorkFlow& workFlowOf(const CommandTargets& targets);
CommandDocument& documentOf(const CommandTargets& targets);
CommandSettings& settingsOf(const CommandTargets& targets);
CommandState& stateOf(const CommandTargets& targets);
CommandWordApp& wordAppOf(const CommandTargets& targets);
CommandController& controllerOf(const CommandTargets& targets);

}  // namespace editor
