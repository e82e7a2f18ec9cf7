#pragma once
// The state object (clsStateMain) as the main window's command rows, shutdown and pause
// call it.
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
    QStringList WaitingUploads() override;
    bool SessionHadCommunicationsErrors() override;
    void UnlockSingleDictation(const QString& sID, const QString& sLocation, const QString& sStatus,
                               const QString& sConfigFile, bool bRelease) override;
    bool HaveHighPriorityMessage() override;
    void DisplayHighPriorityMessage() override;
    bool WorkQueueDialogVisible() override;
    void SetWorkQueueDialogVisible(bool bVisible) override;
    bool CanBePaused() override;
    void PauseState() override;
    void ResumeState() override;
    qint32 ShowOptionsDialog() override;
    void ShowFindwellPage() override;
    void LaunchWhatsNew() override;
    qint32 ShowTranscriptionMetricsDates() override;
    void LaunchPDFHelpLink() override;
    void LaunchFeatureNotesLink() override;
    void LaunchTrainingLink() override;
    void LaunchQAReviewTrainingLink() override;
    qint32 ShowAboutForm() override;
    qint32 ShowProblemReportForm() override;

private:
    QNMTState::clsStateMain& m_state;
};

}  // namespace editor
