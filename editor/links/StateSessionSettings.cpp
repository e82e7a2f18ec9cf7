/*
 * Answers the editor's settings reads from the state object, its settings store and its console
 * settings. Most getters ask their source again on each call, so a changed option shows at the
 * next read. Two values are kept here instead: the offline flag, which Init copies, and the
 * template address, which KeepLocalTemplateURL and TemplateURL both write. The event subscriptions
 * made in the constructor fill them, so what these two reads return depends on which events have
 * already been raised.
 */
#include "StateSessionSettings.h"

#include "editor/session/EditorContext.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/clsStateMain.h"
#include "state/settings/clsConsoleSettings.h"

namespace editor {

// The handlers capture this, so the object must stay at its address while the entries in m_sinks
// are subscribed. Init hangs on two events and may run more than once; each run simply overwrites
// the flag.
StateSessionSettings::StateSessionSettings(QNMTState::clsStateMain& state) : m_state(state) {
    m_sinks.push_back(state.InitializeCCList.subscribe([this](bool&) { Init(); }));
    m_sinks.push_back(state.InitializeHeaders.subscribe([this] { Init(); }));
    m_sinks.push_back(state.QuillonClientInitialized.subscribe([this] { KeepLocalTemplateURL(); }));
}

// Until the first run the flag keeps its initial false, so the session reads as online.
void StateSessionSettings::Init() {
    trace::Procedure proc(editorContext(), QStringLiteral("clsSessionSettings.Init"));
    proc.logged([&] {
        // The state object's answer in its own context: its installation settings.
        trace::ContextScope scope(m_state.context());
        m_workingOffline = m_state.WorkingOffline();
    });
}

void StateSessionSettings::KeepLocalTemplateURL() {
    trace::Procedure proc(editorContext(), QStringLiteral("frmContainer.m_objQuillonState_QuillonClientInitialized"));
    proc.logged([&] {
        // For any other location nothing is kept, because TemplateURL asks for the address itself.
        if (loadedOption(m_state, &QNMTState::clsSettings::TemplateLocationSpec) == TEMPLATE_LOCATION_SPEC::tlocLocalHTML)
            m_templateURL = m_state.TemplateLocationRequest();
    });
}

// A missing store and a store whose roaming options are not initialised both give null, so callers
// need a single test. The store is looked up again on each call and stays the state object's.
QNMTState::clsSettings* loadedSettings(const QNMTState::clsStateMain& state) {
    QNMTState::clsSettings* store = state.Options();
    return store && store->RoamingOptionsInitialized() ? store : nullptr;
}

WorkQueueModeType StateSessionSettings::WorkQueueMode() const { return m_state.WorkQueueMode(); }
// A login value that does not convert to a number reads as 0.
qint32 StateSessionSettings::LoginPrivileges() const { return m_state.LoginPrivileges().toInt(); }
// The institution's features as the login read them, which the dialog area reads too.
qint32 StateSessionSettings::QAReviewInterface() const {
    // Without console settings the state object's own value answers.
    const auto console = m_state.AppConsoleSettings();
    return qint32(console ? console->QAReviewInterface() : m_state.QAReviewInterface());
}
qint32 StateSessionSettings::PendingReasonInterface() const {
    return qint32(m_state.AppConsoleSettings()->PendingReasonInterface());
}
bool StateSessionSettings::HideButtonsWithShortCuts() const {
    return loadedOption(m_state, &QNMTState::clsSettings::HideButtonsWithShortCuts);
}
// A const read that may still write the mutable m_templateURL. With a local page, two reads return
// the kept address and make no request; with any other location, two reads make two requests, and
// each replaces the kept address and writes a trace line.
QString StateSessionSettings::TemplateURL() const {
    trace::Procedure proc(editorContext(), QStringLiteral("clsSessionSettings.TemplateURL"));
    return proc.logged([&] {
        if (loadedOption(m_state, &QNMTState::clsSettings::TemplateLocationSpec) != TEMPLATE_LOCATION_SPEC::tlocLocalHTML) {
            m_templateURL = m_state.TemplateLocationRequest();
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Retrieving template from non-local location: ") + m_templateURL);
        }
        return m_templateURL;
    });
}
bool StateSessionSettings::DisplayAudioDialog() const {
    return loadedOption(m_state, &QNMTState::clsSettings::DisplayAudioDialog);
}
bool StateSessionSettings::DisplayInstructionsDialog() const {
    return loadedOption(m_state, &QNMTState::clsSettings::DisplayInstructionDialog);
}
bool StateSessionSettings::AutoSave() const { return loadedOption(m_state, &QNMTState::clsSettings::AutoSave); }
// Before the profile is loaded this gives 0 and AutoSave gives false.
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
// The copy from the last Init: a later change in the state object shows only after one of its two
// events is raised again.
bool StateSessionSettings::WorkingOffline() const { return m_workingOffline; }
bool StateSessionSettings::PromptOnUpload() const {
    return loadedOption(m_state, &QNMTState::clsSettings::PromptOnUpload);
}
qint16 StateSessionSettings::SecondsToWaitForSplit() const {
    return loadedOption(m_state, &QNMTState::clsSettings::SecondsToWaitForSplit);
}

}  // namespace editor
