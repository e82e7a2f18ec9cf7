#pragma once
// The session's settings as the editor's objects read them: the state object's work-queue
// mode and login, its settings store and the institution's console settings. Before the
// login has loaded the profile each store value reads as the store's empty default. Whether
// the session works offline is taken from the state object when it has the session's header
// definitions or contact lists ready (its key check is too slow for every command); the
// template address of a local template page is kept when the client is initialised.
#include "editor/workflow/QueueLinks.h"
#include "platform/com/Events.h"
#include "state/settings/clsSettings.h"

#include <vector>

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
    explicit StateSessionSettings(QNMTState::clsStateMain& state);

    WorkQueueModeType WorkQueueMode() const override;
    qint32 LoginPrivileges() const override;
    qint32 QAReviewInterface() const override;
    qint32 PendingReasonInterface() const override;
    bool HideButtonsWithShortCuts() const override;
    // A local template page's address as the client's start kept it; any other is asked of
    // the state object at each read (the current dictation's, for a template-list request).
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
    void Init();
    void KeepLocalTemplateURL();

    QNMTState::clsStateMain& m_state;
    bool m_workingOffline = false;
    mutable QString m_templateURL;
    std::vector<com::Subscription> m_sinks;
};

}  // namespace editor
