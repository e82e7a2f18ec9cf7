/*
 * Builds the client session and owns each object wrapped round it: the work-queue window, the
 * option wrapper and the links that the document, word-processor and command code call. Calls from
 * the main window go down to m_state, directly or through options(), and its events come back up
 * through the subscriptions in m_sinks, which fire the same-named events of this link. Option
 * getters first ask ProfileLoaded and answer a fixed starting value until the login has loaded the
 * store. The objects refer to one another, so the order in which they are made and released
 * matters.
 */
#include "StateMainLink.h"

#include "HelperPrograms.h"
#include "SettingsCommandLink.h"
#include "StateCommandLink.h"

#include "shared/trace/Context.h"
#include "state/core/clsStateMain.h"
#include "state/login/StateLoginClient.h"
#include "state/options/clsStateOptions.h"
#include "state/settings/clsSettings.h"
#include "state/workqueue/WorkQueueWindowHost.h"

namespace editor {

// The parts must be complete before the state object takes them, and the state object must exist
// before the links that keep a reference to it.
StateMainLink::StateMainLink(ShutdownHostMaker shutdownHost) {
    QNMTState::clsStateMain::Parts parts;
    parts.shutdownHost = std::move(shutdownHost);
    // The queue argument is ignored: each queue gets the same default-made set of client parts.
    parts.serverParts = [](DBRQUEUE) { return ReqServer::ClientParts{}; };
    parts.loginWindow = [](QNMTState::clsStateMain& state) {
        // The login window gets the offline check as a callback into the state object, so it needs
        // no access to the verifier itself.
        return QNMTState::MakeLoginWindow(state, [&state](const QString& sLogin, const QString& sPassword) {
            return state.bfnOfflineVerifierAccepts(sLogin, sPassword);
        });
    };
    SupplyHelperPrograms(parts.operations);
    m_workQueue = std::make_unique<QNMTState::WorkQueueWindowHost>();
    // Bind has to come before the move below, since parts is given away there; Attach follows once
    // there is a state object to attach to.
    m_workQueue->Bind(parts);
    m_state = std::make_unique<QNMTState::clsStateMain>(std::move(parts));
    m_workQueue->Attach(*m_state);
    m_options = std::make_unique<QNMTState::clsStateOptions>(*m_state);
    m_manager = std::make_unique<StateManagerLink>(*m_state);
    m_sessionSettings = std::make_unique<StateSessionSettings>(*m_state);
    // Takes the session settings by reference, so it is made after them and released before them.
    m_commandSettings = std::make_unique<SettingsCommandLink>(*m_state, *m_sessionSettings);
    m_commandState = std::make_unique<StateCommandLink>(*m_state);
    QNMTState::clsStateMain& s = *m_state;
    // Each subscription captures this. Arguments are taken by reference and the same variable is
    // handed on, not a copy.
    m_sinks.push_back(s.LoginDialogLoaded.subscribe([this] { LoginDialogLoaded.fire(); }));
    m_sinks.push_back(s.LoginVisible.subscribe([this](qint32& hWnd) { LoginVisible.fire(hWnd); }));
    m_sinks.push_back(s.LoginStatus.subscribe([this](QString& text) { LoginStatus.fire(text); }));
    m_sinks.push_back(s.LoginCanceled.subscribe([this] { LoginCanceled.fire(); }));
    m_sinks.push_back(s.ActivateWord.subscribe([this] { ActivateWord.fire(); }));
    m_sinks.push_back(s.InactivityShutDown.subscribe([this](qint32& hWnd) { InactivityShutDown.fire(hWnd); }));
    m_sinks.push_back(s.NewDisplayAudioSetting.subscribe([this](bool& show) { NewDisplayAudioSetting.fire(show); }));
    m_sinks.push_back(s.DictionarySettingChange.subscribe([this](bool& load) { DictionarySettingChange.fire(load); }));
    m_sinks.push_back(s.QuillonClientInitialized.subscribe([this] { QuillonClientInitialized.fire(); }));
    m_sinks.push_back(s.PrintTranscriptionMetrics.subscribe(
        [this](QString& sTitle, QStringList& a, QStringList& b, QStringList& c, QStringList& d, QStringList& e,
               QStringList& f) { PrintTranscriptionMetrics.fire(sTitle, a, b, c, d, e, f); }));
    m_sinks.push_back(s.SetThisWindowForeground.subscribe([this](qint32& hWnd) { SetThisWindowForeground.fire(hWnd); }));
    m_sinks.push_back(s.SuppressMessageBoxes.subscribe([this] { SuppressMessageBoxes.fire(); }));
    m_sinks.push_back(s.TurnOffDownloadLights.subscribe([this] { TurnOffDownloadLights.fire(); }));
    m_sinks.push_back(s.ServerNotAnswering.subscribe([this](QString& text) { ServerNotAnswering.fire(text); }));
    m_sinks.push_back(s.DictationsStillHers.subscribe([this](QString& text) { DictationsStillHers.fire(text); }));
}

// Subscriptions go first, so no event reaches a half-released link. The command objects go before
// the settings and state they use. Left to the member order, the work-queue window would outlive
// the state object, because it is declared first; the explicit resets release it before.
StateMainLink::~StateMainLink() {
    m_sinks.clear();
    m_commandState.reset();
    m_commandSettings.reset();
    m_sessionSettings.reset();
    m_manager.reset();
    m_options.reset();
    m_workQueue.reset();
    m_state.reset();
}

CommandSettings& StateMainLink::CommandSettingsObject() { return *m_commandSettings; }
CommandState& StateMainLink::CommandStateObject() { return *m_commandState; }
QString StateMainLink::TemplateLocationRequest() { return m_state->TemplateLocationRequest(); }
QString StateMainLink::CheckForStartupMessage() { return m_state->CheckForStartupMessage(); }
void StateMainLink::ShowInactivityShutDown() { m_state->ShowInactivityShutDown(); }

// Hands the wrapper the state object's present store on each call, so a reader never depends on
// what an earlier call set. It makes no check of its own; getters that need a loaded profile ask
// ProfileLoaded first.
QNMTState::clsStateOptions& StateMainLink::options() {
    m_options->setOptions(m_state->Options());
    return *m_options;
}

void StateMainLink::Init(const QString& sLogName) { m_state->Init(sLogName); }

void StateMainLink::Restart(const QString& sLogName, const RestartInfo& udtInfo) {
    m_state->Restart(sLogName, udtInfo);
}

void StateMainLink::HideLoginDialog() {
    // Without a login object there is no password to forget and no window to hide.
    if (!m_state->Login()) return;
    m_state->Login()->ForgetPassword();
    m_state->Login()->Hide();
}

bool StateMainLink::ProfileLoaded() const { return loadedSettings(*m_state) != nullptr; }

qint32 StateMainLink::TraceLevel() {
    // Until the profile is loaded the level comes from the process's own trace context, so early
    // tracing still has one.
    return ProfileLoaded() ? qint32(options().TraceLevel()) : trace::current().appTrace().traceLevel;
}

QMap<QString, QVariant> StateMainLink::PreventedActions() {
    if (!ProfileLoaded()) return {};
    // The actions the state object can prevent, keyed by their option IDs.
    const auto prevented = options().PreventedActions();
    QMap<QString, QVariant> keyed;
    // Only IDs the options contain are copied. If 55 and 64 are present and 63 is not, the result
    // has the two keys "55" and "64", so a missing key means the action is not listed.
    for (const qint32 id : {55, 63, 64}) {
        const QString key = QString::number(id);
        if (prevented.Contains(key)) keyed.insert(key, prevented.Item(key));
    }
    return keyed;
}

QString StateMainLink::Transcriptionist() { return m_state->Transcriptionist(); }
http::MaskedSecret StateMainLink::password() { return m_state->password(); }
// The starting value here is true, unlike the zero or false of the getters below.
bool StateMainLink::LogHooks() { return ProfileLoaded() ? options().LogHooks() : true; }
qint32 StateMainLink::TemplateLocationSpec() { return ProfileLoaded() ? qint32(options().TemplateLocationSpec()) : 0; }
// The test comes first, so the store pointer is used only once it is loaded.
bool StateMainLink::UseNorvaneDictionaries() { return ProfileLoaded() && m_state->Options()->UseNorvaneDictionaries(); }
double StateMainLink::PedalBounceBack() { return ProfileLoaded() ? options().PedalBounceBack() : 0; }
QString StateMainLink::CurrentLocation() { return m_state->CurrentLocation(); }
QString StateMainLink::DatabaseInfoURL() { return options().DatabaseInfoURL(); }
QString StateMainLink::LoginLocation() { return options().LoginLocation(); }
QString StateMainLink::Realm() { return options().Realm(); }
// Callers get null until the profile is loaded and must test for it.
QNMTState::clsSettings* StateMainLink::Settings() { return ProfileLoaded() ? m_state->Options() : nullptr; }
// Returns at once: the shutdown runs from the state object's own timers.
void StateMainLink::CallShutDown(qint32 lProcessID) {
    // Set before the call, so code that runs inside it already sees ShutDownCalled as true. No
    // method here sets it back, Restart included.
    m_bShutDownCalled = true;
    m_state->CallShutDown(lProcessID);
}

// ---- The template chooser's server
QString StateMainLink::TemplateChooserURL() { return m_state->TemplateChooserURL(); }
QString StateMainLink::LastTemplateDownload() { return m_state->LastTemplateDownload(); }

}  // namespace editor
