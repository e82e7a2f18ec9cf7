#pragma once
// The session settings as the command rows read them: the state object's session settings
// and its console settings.
// The settings' headers come first: the command targets' header names its own work-queue
// mode type in this namespace.
#include "editor/links/StateSessionSettings.h"
#include "editor/commands/CommandTargets.h"

namespace editor {

class SettingsCommandLink : public CommandSettings {
public:
    SettingsCommandLink(QNMTState::clsStateMain& state, const QueueSettings& settings)
        : m_state(state), m_settings(settings) {}

    qint32 WorkQueueMode() override { return qint32(m_settings.WorkQueueMode()); }
    qint32 QAReviewInterface() override { return m_settings.QAReviewInterface(); }
    qint32 PendingReasonInterface() override { return m_settings.PendingReasonInterface(); }
    qint32 TemplateInterface() override;
    // The profile's options 104 and 103; before the profile is loaded a shortcut is refused.
    bool CreateHasShortCut() override;
    bool SplitHasShortCut() override;
    bool LimitAltNQueue() override { return m_settings.LimitAltNQueue(); }
    QString Transcriptionist() override;
    bool HideButtonsWithShortCuts() override { return m_settings.HideButtonsWithShortCuts(); }
    qint32 CCListInterface() override;
    // The header is edited where the transcriptionist's own work is.
    bool HeaderEditEnabled() override {
        const ::WorkQueueModeType mode = m_settings.WorkQueueMode();
        return mode == ::WorkQueueModeType::Normal || mode == ::WorkQueueModeType::PendingListReview;
    }

private:
    QNMTState::clsStateMain& m_state;
    const QueueSettings& m_settings;
};

}  // namespace editor
