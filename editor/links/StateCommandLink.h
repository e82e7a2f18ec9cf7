#pragma once
// The state object (clsStateMain) as the main window's command rows, shutdown and pause
// call it. What the state object does not have (its pause, its work-queue window, the help
// and training links beside the review one, the transcription-metrics and problem-report
// forms) fails with error 91, which the caller logs; the work-queue window reads as hidden.
// The settings' headers come first: the command targets' header names its own work-queue
// mode type in this namespace.
#include "editor/links/StateSessionSettings.h"
#include "editor/commands/CommandTargets.h"

namespace editor {

class StateCommandLink : public CommandState {
public:
    explicit StateCommandLink(QNMTState::clsStateMain& state) : m_state(state) {}

    bool IsVersionGraded() override;
    bool EnabledForMTReview() override;
    QString DocumentUploadLogin() override;
    QString LinkedDocumentID() override;
    bool HasMTReviewSGPermission() override;
    bool PromptOnExit() override;
    bool SessionHadCommunicationsErrors() override;
    void UnlockSingleDictation(const QString& sID, const QString& sLocation, const QString& sStatus,
                               const QString& sConfigFile, bool bRelease) override;
    bool HaveHighPriorityMessage() override;
    void DisplayHighPriorityMessage() override;
    bool WorkQueueDialogVisible() override { return false; }
    void SetWorkQueueDialogVisible(bool) override { notBuilt(); }
    bool CanBePaused() override { notBuilt(); }
    void PauseState() override { notBuilt(); }
    void ResumeState() override { notBuilt(); }
    qint32 ShowOptionsDialog() override;
    void ShowFindwellPage() override { notBuilt(); }
    void LaunchWhatsNew() override { notBuilt(); }
    qint32 ShowTranscriptionMetricsDates() override { notBuilt(); }
    void LaunchPDFHelpLink() override { notBuilt(); }
    void LaunchFeatureNotesLink() override { notBuilt(); }
    void LaunchTrainingLink() override { notBuilt(); }
    void LaunchQAReviewTrainingLink() override;
    qint32 ShowAboutForm() override;
    qint32 ShowProblemReportForm() override { notBuilt(); }

private:
    [[noreturn]] static void notBuilt();
    QNMTState::clsStateMain& m_state;
};

}  // namespace editor
