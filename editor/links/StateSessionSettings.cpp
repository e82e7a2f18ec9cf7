#include "StateSessionSettings.h"

#include "state/core/clsStateMain.h"
#include "state/settings/clsConsoleSettings.h"

namespace editor {

QNMTState::clsSettings* loadedSettings(const QNMTState::clsStateMain& state) {
    QNMTState::clsSettings* store = state.Options();
    return store && store->RoamingOptionsInitialized() ? store : nullptr;
}

WorkQueueModeType StateSessionSettings::WorkQueueMode() const { return m_state.WorkQueueMode(); }
qint32 StateSessionSettings::LoginPrivileges() const { return m_state.LoginPrivileges().toInt(); }
// The institution's features as the login read them, which the dialog area reads too.
qint32 StateSessionSettings::QAReviewInterface() const {
    const auto console = m_state.AppConsoleSettings();
    return qint32(console ? console->QAReviewInterface() : m_state.QAReviewInterface());
}
qint32 StateSessionSettings::PendingReasonInterface() const {
    return qint32(m_state.AppConsoleSettings()->PendingReasonInterface());
}
bool StateSessionSettings::HideButtonsWithShortCuts() const {
    return loadedOption(m_state, &QNMTState::clsSettings::HideButtonsWithShortCuts);
}
// The template chooser's address comes with the chooser, which is not built.
QString StateSessionSettings::TemplateURL() const { return {}; }
bool StateSessionSettings::DisplayAudioDialog() const {
    return loadedOption(m_state, &QNMTState::clsSettings::DisplayAudioDialog);
}
bool StateSessionSettings::DisplayInstructionsDialog() const {
    return loadedOption(m_state, &QNMTState::clsSettings::DisplayInstructionDialog);
}
bool StateSessionSettings::AutoSave() const { return loadedOption(m_state, &QNMTState::clsSettings::AutoSave); }
qint32 StateSessionSettings::MinutesBetweenSaves() const {
    return loadedOption(m_state, &QNMTState::clsSettings::MinutesBetweenAutoSaves);
}
bool StateSessionSettings::XPLMPromptOnUpload() const {
    return loadedOption(m_state, &QNMTState::clsSettings::XPLMPromptOnUpload);
}
qint32 StateSessionSettings::MtInstructionInterface() const {
    return qint32(m_state.AppConsoleSettings()->MTInstruction());
}
qint32 StateSessionSettings::DaysInstructionNew() const {
    return loadedOption(m_state, &QNMTState::clsSettings::DayInstructionNew);
}

bool StateSessionSettings::LimitAltNQueue() const {
    return loadedOption(m_state, &QNMTState::clsSettings::LimitAltNQueue);
}
// The state object has no offline session yet: the session is online.
bool StateSessionSettings::WorkingOffline() const { return false; }
bool StateSessionSettings::PromptOnUpload() const {
    return loadedOption(m_state, &QNMTState::clsSettings::PromptOnUpload);
}
qint16 StateSessionSettings::SecondsToWaitForSplit() const {
    return loadedOption(m_state, &QNMTState::clsSettings::SecondsToWaitForSplit);
}

}  // namespace editor
