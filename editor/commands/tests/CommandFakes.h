#pragma once
// Recording fakes of what the command rows and the main window's shutdown call of the
// work flow, the document, the session settings and the state object.
#include "editor/commands/CommandTargets.h"
#include "editor/commands/modContainerWndProc.h"
#include "shared/editorutil/ContainerCommands.h"
#include "platform/runtime/Error.h"

#include <QStringList>

namespace editortest {

// Takes away the row of every command of the command window's table, so that no row of one
// test runs in the next.
inline void clearEveryCommandRow() {
    for (const ContainerCommand::Row& row : ContainerCommand::kRows) modContainerWndProc::SetCommandRow(row.message, {});
}

class FakeWorkFlow : public editor::CommandWorkFlow {
public:
    QStringList calls;
    bool busy = false;
    QString unlockID = QStringLiteral("2353884");
    bool Busy() override { return busy; }
    void SetBusy(bool bValue) override {
        busy = bValue;
        calls << QStringLiteral("Busy=%1").arg(bValue);
    }
    void CloseBusyEvent() override { calls << "CloseBusyEvent"; }
    void GetNext(bool bCheck) override { calls << QStringLiteral("GetNext %1").arg(bCheck); }
    void UploadAndGetNext(bool bOverride) override { calls << QStringLiteral("UploadAndGetNext %1").arg(bOverride); }
    qint32 UploadCurrentDictation(bool a, bool b, bool c) override {
        calls << QStringLiteral("UploadCurrentDictation %1 %2 %3").arg(a).arg(b).arg(c);
        return 0;
    }
    void CreateDictation() override { calls << "CreateDictation"; }
    void UploadAndCreateDictation() override { calls << "UploadAndCreateDictation"; }
    void SplitCurrentDictation() override { calls << "SplitCurrentDictation"; }
    void Show() override { calls << "Show"; }
    void HandleNextFileDownloaded(QString& sFileName) override { calls << "HandleNextFileDownloaded " + sFileName; }
    void HandleNewDictationCreated(QString& sFileName) override { calls << "HandleNewDictationCreated " + sFileName; }
    void TryToGetHighPriorityDictation() override { calls << "TryToGetHighPriorityDictation"; }
    void GetUnlockInfo(QString& sID, QString& sLocation, QString& sStatus, QString& sConfigFile) override {
        calls << "GetUnlockInfo";
        sID = unlockID;
        sLocation = QStringLiteral("DevInstitution");
        sStatus = QStringLiteral("2");
        sConfigFile = QStringLiteral("Local_2353884.cfg");
    }
    void TearDown() override { calls << "TearDown"; }
    void PendCurrentDictation(const QString& sMessage, bool bPotential) override {
        calls << QStringLiteral("Pend %1 %2").arg(sMessage).arg(bPotential);
    }
};

class FakeDocument : public editor::CommandDocument {
public:
    QStringList calls;
    bool loaded = false;
    bool splitWithText = false;
    QString name;
    bool failSave = false;
    bool QuillonDocumentLoaded() override { return loaded; }
    bool IsNewSplitSegmentContainingText() override { return splitWithText; }
    QString SaveAndCloseQNMTDoc(bool bUpload, bool bSave) override {
        calls << QStringLiteral("SaveAndCloseQNMTDoc %1 %2").arg(bUpload).arg(bSave);
        if (failSave) rt::raise(75, QStringLiteral("Path/File access error"));
        loaded = false;
        return name;
    }
    void HandleFailedLoad() override { calls << "HandleFailedLoad"; }
    QString CurQuillonDocName() override { return loaded ? name : QString(); }
    void RetrieveExisting(const QString& sFileName, qint32 lStart, bool bAudio, bool bPending, bool bSplit) override {
        calls << QStringLiteral("RetrieveExisting %1 %2 %3 %4 %5").arg(sFileName).arg(lStart).arg(bAudio).arg(bPending).arg(bSplit);
        loaded = true;
    }
    void HandleWordCrash() override {
        calls << "HandleWordCrash";
        loaded = false;
    }
    void TearDown() override { calls << "TearDown"; }
    void TearDownTemplateChooser() override { calls << "TearDownTemplateChooser"; }
    void ShowAmendmentDialog() override { calls << "ShowAmendmentDialog"; }
    void ShowHoldNoteDialog() override { calls << "ShowHoldNoteDialog"; }
    void ShowTemplateChooser() override { calls << "ShowTemplateChooser"; }
    void ShowInstructionDialog() override { calls << "ShowInstructionDialog"; }
    bool HasCurrentDoc() override { return loaded; }
    void HighlightNextQARevision() override { calls << "HighlightNextQARevision"; }
    void HighlightPrevQARevision() override { calls << "HighlightPrevQARevision"; }
    void RejectRevision() override { calls << "RejectRevision"; }
    void HighlightNextMTRC() override { calls << "HighlightNextMTRC"; }
    void HighlightPreviousMTRC() override { calls << "HighlightPreviousMTRC"; }
    void HighlightNextPR() override { calls << "HighlightNextPR"; }
    void HighlightPreviousPR() override { calls << "HighlightPreviousPR"; }
    void ToggleDisplayedRevisions() override { calls << "ToggleDisplayedRevisions"; }
    void ToggleTrackChanges() override { calls << "ToggleTrackChanges"; }
};

class FakeController : public editor::CommandController {
public:
    QStringList calls;
    bool allowRDRCorrection = false, inRDRCorrection = false;
    void SavePendingReasonXML() override { calls << "SavePendingReasonXML"; }
    void SaveMTReviewXML() override { calls << "SaveMTReviewXML"; }
    void SaveQAReviewXML() override { calls << "SaveQAReviewXML"; }
    void ShowDialogFromShortCut(qint32 eDialogType, const QString& sAction, bool bEnabled) override {
        calls << QStringLiteral("ShowDialogFromShortCut %1 %2 %3").arg(eDialogType).arg(sAction).arg(bEnabled);
    }
    bool AllowRDRCorrection() override { return allowRDRCorrection; }
    bool InRDRCorrectionMode() override { return inRDRCorrection; }
    void ToggleMTReviewDisplay() override { calls << "ToggleMTReviewDisplay"; }
    void Toggle100PercentGrade() override { calls << "Toggle100PercentGrade"; }
    void ResolveSelectedPendingReason() override { calls << "ResolveSelectedPendingReason"; }
    void ReviseGradingScore() override { calls << "ReviseGradingScore"; }
    void TogglePendingReasonDisplay() override { calls << "TogglePendingReasonDisplay"; }
    qint32 activeGrid = 0;
    qint32 GetActiveGrid() override { return activeGrid; }
    qint32 currentDialog = 0;
    qint32 CurrentDialogType() override { return currentDialog; }
    void ShowDialog(qint32 eDialogType, bool bEnabled, const QString& sFirstChar) override {
        calls << QStringLiteral("ShowDialog %1 %2 %3").arg(eDialogType).arg(bEnabled).arg(sFirstChar);
    }
    void ShowCurrentDialog(qint32 eDialogType, bool bEnabled, bool bHideCurrent, const QString& sFirstChar) override {
        calls << QStringLiteral("Show %1 %2 %3 %4").arg(eDialogType).arg(bEnabled).arg(bHideCurrent).arg(sFirstChar);
    }
};

class FakeSettings : public editor::CommandSettings {
public:
    qint32 mode = editor::Normal, qaReview = editor::v10Interface, pendingReason = editor::v10Interface;
    qint32 templateInterface = 2;
    bool createShortcut = true, splitShortcut = true, limitAltN = false;
    QString transcriptionist = QStringLiteral("mt1");
    qint32 WorkQueueMode() override { return mode; }
    qint32 QAReviewInterface() override { return qaReview; }
    qint32 PendingReasonInterface() override { return pendingReason; }
    qint32 TemplateInterface() override { return templateInterface; }
    bool CreateHasShortCut() override { return createShortcut; }
    bool SplitHasShortCut() override { return splitShortcut; }
    bool LimitAltNQueue() override { return limitAltN; }
    QString Transcriptionist() override { return transcriptionist; }
    bool hideWithShortcuts = false;
    bool HideButtonsWithShortCuts() override { return hideWithShortcuts; }
    qint32 ccList = 1;
    bool headerEdit = true;
    qint32 CCListInterface() override { return ccList; }
    bool HeaderEditEnabled() override { return headerEdit; }
};

class FakeCommandState : public editor::CommandState {
public:
    QStringList calls;
    bool graded = false, promptOnExit = false, communicationsErrors = false, highPriority = false, workQueueVisible = false;
    QString uploadLogin, linkedID;
    bool IsVersionGraded() override { return graded; }
    bool mtReviewEnabled = false, gradingPermission = true;
    bool HasMTReviewSGPermission() override { return gradingPermission; }
    bool EnabledForMTReview() override { return mtReviewEnabled; }
    QString DocumentUploadLogin() override { return uploadLogin; }
    QString LinkedDocumentID() override { return linkedID; }
    bool PromptOnExit() override { return promptOnExit; }
    QStringList waitingUploads;
    QStringList WaitingUploads() override { return waitingUploads; }
    bool SessionHadCommunicationsErrors() override { return communicationsErrors; }
    void UnlockSingleDictation(const QString& sID, const QString& sLocation, const QString& sStatus,
                               const QString& sConfigFile, bool bRelease) override {
        calls << QStringLiteral("UnlockSingleDictation %1 %2 %3 %4 %5").arg(sID, sLocation, sStatus, sConfigFile).arg(bRelease);
    }
    bool HaveHighPriorityMessage() override { return highPriority; }
    void DisplayHighPriorityMessage() override { calls << "DisplayHighPriorityMessage"; }
    bool WorkQueueDialogVisible() override { return workQueueVisible; }
    void SetWorkQueueDialogVisible(bool bVisible) override {
        workQueueVisible = bVisible;
        calls << QStringLiteral("WorkQueueDialogVisible=%1").arg(bVisible);
    }
    bool canBePaused = true;
    bool CanBePaused() override {
        calls << "CanBePaused";
        return canBePaused;
    }
    void PauseState() override { calls << "PauseState"; }
    void ResumeState() override { calls << "ResumeState"; }
    qint32 ShowOptionsDialog() override { calls << "ShowOptionsDialog"; return 0; }
    void ShowFindwellPage() override { calls << "ShowFindwellPage"; }
    void LaunchWhatsNew() override { calls << "LaunchWhatsNew"; }
    qint32 ShowTranscriptionMetricsDates() override { calls << "ShowTranscriptionMetricsDates"; return 0; }
    void LaunchPDFHelpLink() override { calls << "LaunchPDFHelpLink"; }
    void LaunchFeatureNotesLink() override { calls << "LaunchFeatureNotesLink"; }
    void LaunchTrainingLink() override { calls << "LaunchTrainingLink"; }
    void LaunchQAReviewTrainingLink() override { calls << "LaunchQAReviewTrainingLink"; }
    qint32 ShowAboutForm() override { calls << "ShowAboutForm"; return 0; }
    qint32 ShowProblemReportForm() override { calls << "ShowProblemReportForm"; return 0; }
};

class FakeSession : public editor::TranscriptionSession {
public:
    QStringList& calls;
    bool canBePaused = true;
    explicit FakeSession(QStringList& record) : calls(record) {}
    bool CanBePaused() override {
        calls << "session CanBePaused";
        return canBePaused;
    }
    void PauseState() override { calls << "session PauseState"; }
    void ResumeState() override { calls << "session ResumeState"; }
    qint32 lastKeystroke = 0;
    qint32 TimeOfLastKeystroke() override { return lastKeystroke; }
};

class FakeWordApp : public editor::CommandWordApp {
public:
    QStringList calls;
    qint32 count = 1;
    void RecordCurrentDocuments(const QString& sSource) override { calls << "RecordCurrentDocuments " + sSource; }
    void RestoreOriginalWindowState(bool bHide) override { calls << QStringLiteral("RestoreOriginalWindowState %1").arg(bHide); }
    void SetDocumentObjectAddress(qint64 lAddress) override { calls << QStringLiteral("SetDocumentObjectAddress %1").arg(lAddress); }
    qint32 QuillonDocumentCount() override { return count; }
    void SetQuillonDocumentCount(qint32 nCount) override { count = nCount; }
    void TearDown() override { calls << "TearDown"; }
    void DoSpecialAction(qint32 eActionType) override { calls << QStringLiteral("DoSpecialAction %1").arg(eActionType); }
    void StopMacro() override { calls << "StopMacro"; }
    QString version = QStringLiteral("9.0");
    QString Version() override { return version; }
};

// The four fakes as the rows find them.
struct CommandFakes {
    FakeWorkFlow queue;
    FakeDocument document;
    FakeSettings settings;
    FakeCommandState state;
    FakeWordApp wordApp;
    FakeController controller;
    FakeSession session{state.calls};
    bool sessionPresent = true;
    editor::CommandTargets targets() {
        return {[this] { return &queue; },   [this] { return &document; }, [this] { return &settings; },
                [this] { return &state; },   [this] { return &wordApp; },
                [this]() -> editor::TranscriptionSession* { return sessionPresent ? &session : nullptr; },
                [this] { return &controller; }};
    }
};

}  // namespace editortest
