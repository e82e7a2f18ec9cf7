/*
 * Shows the dialog area the state object in three layers: plain values and actions on
 * StateDialogState itself, the user's profile options behind Settings(), and the console settings
 * behind AppConsoleSettings(). The last two are small adapter objects made once in the constructor
 * and owned here, so the pointers handed out are valid only as long as this object lives. The
 * adapters copy no setting; each read goes back to the state object. Realm, trace level and the
 * template location request are answered by the main link instead.
 */
#include "StateDialogState.h"

#include "StateMainLink.h"
#include "StateSessionSettings.h"
#include "state/core/clsStateMain.h"
#include "state/settings/clsConsoleSettings.h"

namespace editor {

using QNMTState::clsSettings;

// The profile options as the dialog area reads them. The member pointer names the option, and
// loadedOption does the reading, so no method here touches the profile directly.
class StateDialogState::StoreSource : public dialogarea::SettingsSource {
public:
    explicit StoreSource(QNMTState::clsStateMain& state) : m_state(state) {}
    bool CreateHasShortcut() const override { return loadedOption(m_state, &clsSettings::CreateHasShortcut); }
    bool SplitHasShortcut() const override { return loadedOption(m_state, &clsSettings::SplitHasShortcut); }
    bool LimitAltNQueue() const override { return loadedOption(m_state, &clsSettings::LimitAltNQueue); }
    qint16 SecondsToWaitForSplit() const override { return loadedOption(m_state, &clsSettings::SecondsToWaitForSplit); }
    bool DisplayAudioDialog() const override { return loadedOption(m_state, &clsSettings::DisplayAudioDialog); }
    bool DisplayInstructionDialog() const override {
        return loadedOption(m_state, &clsSettings::DisplayInstructionDialog);
    }
    qint32 DayInstructionNew() const override { return loadedOption(m_state, &clsSettings::DayInstructionNew); }
    bool HideButtonsWithShortCuts() const override {
        return loadedOption(m_state, &clsSettings::HideButtonsWithShortCuts);
    }

private:
    QNMTState::clsStateMain& m_state;
};

// The console settings as the dialog area reads them. Each choice leaves as a plain qint32, which
// keeps the state object's own types out of the dialog area's interface.
class StateDialogState::ConsoleSource : public dialogarea::ConsoleSettingsSource {
public:
    explicit ConsoleSource(QNMTState::clsStateMain& state) : m_state(state) {}
    qint32 TemplateInterface() const override { return qint32(console().TemplateInterface()); }
    qint32 CCListInterface() const override { return qint32(console().CCListInterface()); }
    qint32 QAReviewInterface() const override { return qint32(console().QAReviewInterface()); }
    qint32 PendingReasonInterface() const override { return qint32(console().PendingReasonInterface()); }
    qint32 MTInstruction() const override { return qint32(console().MTInstruction()); }

private:
    // Fetched at each read and not stored, so console settings that the state object replaces are
    // picked up at the next call.
    QNMTState::clsConsoleSettings& console() const { return *m_state.AppConsoleSettings(); }
    QNMTState::clsStateMain& m_state;
};

// Both adapters keep a reference to the state object that the link gives at this moment, while the
// methods below ask the link again each time. The two agree as long as the link stays with one
// state object, which must outlive this one.
StateDialogState::StateDialogState(StateMainLink& link)
    : m_link(link),
      m_store(std::make_unique<StoreSource>(link.state())),
      m_console(std::make_unique<ConsoleSource>(link.state())) {}
// Defined here because destroying the two unique_ptr members needs the full adapter classes, which
// exist only in this source.
StateDialogState::~StateDialogState() = default;

bool StateDialogState::WorkingOffline() const { return m_link.state().WorkingOffline(); }
WorkQueueModeType StateDialogState::WorkQueueMode() const { return m_link.state().WorkQueueMode(); }
QString StateDialogState::LocationID() const { return m_link.state().LocationID(); }
QString StateDialogState::InstitutionID() const { return m_link.state().InstitutionID(); }
// toInt gives 0 for a value it cannot read as a number, so an empty one arrives as 0 without an
// error.
qint32 StateDialogState::LoginPrivileges() const { return m_link.state().LoginPrivileges().toInt(); }
bool StateDialogState::AutoSave() const { return loadedOption(m_link.state(), &clsSettings::AutoSave); }
xml::Node StateDialogState::InstitutionPrinterList() const { return m_link.state().InstitutionPrinterList(); }
bool StateDialogState::PendDocumentsWithNewContact() const {
    return loadedOption(m_link.state(), &clsSettings::PendDocumentsWithNewContact);
}
qint16 StateDialogState::MinutesBetweenAutoSaves() const {
    return loadedOption(m_link.state(), &clsSettings::MinutesBetweenAutoSaves);
}
QString StateDialogState::Realm() const { return m_link.Realm(); }
bool StateDialogState::PromptOnUpload() const { return loadedOption(m_link.state(), &clsSettings::PromptOnUpload); }
bool StateDialogState::XPLMPromptOnUpload() const {
    return loadedOption(m_link.state(), &clsSettings::XPLMPromptOnUpload);
}
QString StateDialogState::Transcriptionist() const { return m_link.state().Transcriptionist(); }
// The adapter exists from the start, but it is handed out only once the profile is loaded. Until
// then callers get null and must test for it, while single options such as AutoSave() can be asked
// for at any time.
dialogarea::SettingsSource* StateDialogState::Settings() { return loadedSettings(m_link.state()) ? m_store.get() : nullptr; }
// Unlike Settings(), this has no loaded test and the pointer is never null.
dialogarea::ConsoleSettingsSource* StateDialogState::AppConsoleSettings() { return m_console.get(); }
QString StateDialogState::TemplateLocationRequest() { return m_link.TemplateLocationRequest(); }

qint32 StateDialogState::TraceLevel() const { return m_link.TraceLevel(); }
std::shared_ptr<ReqServer::clsUtteranceObject> StateDialogState::CurrentUtteranceObject() {
    // Passed on as it comes: the caller shares ownership of the record and gets null if the state
    // object has none.
    return m_link.state().CurrentUtteranceObject();
}
void StateDialogState::AddNorvanistNote(const QString& sUtteranceID, const QString& sNote) {
    m_link.state().AddNorvanistNote(sUtteranceID, sNote);
}
QString StateDialogState::TranscriptionistName() const { return m_link.state().TranscriptionistName(); }
bool StateDialogState::EnabledForMTReview() const {
    return loadedOption(m_link.state(), &clsSettings::EnabledForMTReview);
}
bool StateDialogState::CanViewOtherMTReviews() const { return m_link.state().CanViewOtherMTReviews(); }
QString StateDialogState::GetDateCustomFormat(qint32 eGuiType, bool bForPicker) {
    return m_link.state().GetDateCustomFormat(eGuiType, bForPicker);
}

}  // namespace editor
