#pragma once
// The session's settings as the editor's objects read them: the state object's work-queue
// mode and login, its settings store and the institution's console settings. Before the
// login has loaded the profile each store value reads as the store's empty default.
#include "editor/workflow/QueueLinks.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {
class clsStateMain;
}

namespace editor {

// The state object's settings store once the login has loaded the user's profile, else null.
QNMTState::clsSettings* loadedSettings(const QNMTState::clsStateMain& state);
// An option of that store; the given default before the profile is loaded.
template <class T>
T loadedOption(const QNMTState::clsStateMain& state, T (QNMTState::clsSettings::*option)(), T otherwise = T()) {
    QNMTState::clsSettings* store = loadedSettings(state);
    return store ? (store->*option)() : otherwise;
}

class StateSessionSettings : public QueueSettings {
public:
    explicit StateSessionSettings(QNMTState::clsStateMain& state) : m_state(state) {}

    WorkQueueModeType WorkQueueMode() const override;
    qint32 LoginPrivileges() const override;
    qint32 QAReviewInterface() const override;
    qint32 PendingReasonInterface() const override;
    bool HideButtonsWithShortCuts() const override;
    QString TemplateURL() const override;
    bool DisplayAudioDialog() const override;
    bool DisplayInstructionsDialog() const override;
    bool AutoSave() const override;
    qint32 MinutesBetweenSaves() const override;
    bool XPLMPromptOnUpload() const override;
    qint32 MtInstructionInterface() const override;
    qint32 DaysInstructionNew() const override;
    // What the work flow reads beside them.
    bool LimitAltNQueue() const override;
    bool WorkingOffline() const override;
    bool PromptOnUpload() const override;
    qint16 SecondsToWaitForSplit() const override;

private:
    QNMTState::clsStateMain& m_state;
};

}  // namespace editor
