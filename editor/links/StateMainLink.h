#pragma once
// The state object as the editor's main window calls it: the state program's client
// session (clsStateMain) in this process, with its option properties, its session settings
// and its events passed on; the client is ready when the login's follow-up chain (or an
// offline start) raises QuillonClientInitialized.
#include "StateManagerLink.h"
#include "StateSessionSettings.h"
#include "editor/session/EditorLinks.h"

#include <functional>
#include <memory>
#include <vector>

namespace QNMTState {
class ShutdownHost;
class clsStateMain;
class clsStateOptions;
class WorkQueueWindowHost;
}

namespace editor {

class CommandSettings;
class CommandState;
class SettingsCommandLink;
class StateCommandLink;

class StateMainLink : public StateLink {
public:
    // The surroundings of the state program's end; without them the end is the owner's.
    using ShutdownHostMaker = std::function<std::shared_ptr<QNMTState::ShutdownHost>(QNMTState::clsStateMain&)>;
    explicit StateMainLink(ShutdownHostMaker shutdownHost = {});
    ~StateMainLink() override;
    QNMTState::clsStateMain& state() { return *m_state; }
    // The client session as the document object and the word-processor object call it.
    StateManager& Manager() { return *m_manager; }
    StateSessionSettings& SessionSettingsObject() { return *m_sessionSettings; }
    // The same settings as the main window's command rows read them.
    CommandSettings& CommandSettingsObject();
    // The state object's work-queue window.
    QNMTState::WorkQueueWindowHost& WorkQueue() { return *m_workQueue; }
    // The state object as the command rows, the shutdown and the pause call it.
    CommandState& CommandStateObject();

    void Init(const QString& sLogName) override;
    void Restart(const QString& sLogName, const RestartInfo& udtInfo) override;
    void HideLoginDialog() override;
    qint32 TraceLevel() override;
    QMap<QString, QVariant> PreventedActions() override;
    QString Transcriptionist() override;
    http::MaskedSecret password() override;
    bool LogHooks() override;
    qint32 TemplateLocationSpec() override;
    QString TemplateLocationRequest() override;
    QString CurrentLocation() override;
    QString DatabaseInfoURL() override;
    QString LoginLocation() override;
    QString Realm() override;
    QNMTState::clsSettings* Settings() override;
    bool UseNorvaneDictionaries() override;
    double PedalBounceBack() override;
    QString CheckForStartupMessage() override;
    void ShowInactivityShutDown() override;
    void CallShutDown(qint32 lProcessID) override;
    // Whether the main window has told the state object to shut down.
    bool ShutDownCalled() const { return m_bShutDownCalled; }
    // ---- The template chooser's server
    QString TemplateChooserURL() override;
    QString LastTemplateDownload() override;

private:
    QNMTState::clsStateOptions& options();
    // The options of the user's profile are read once the login has loaded it; before,
    // each answers the value the session starts with.
    bool ProfileLoaded() const;
    std::unique_ptr<QNMTState::WorkQueueWindowHost> m_workQueue;  // goes after the state object's users, before it
    std::unique_ptr<QNMTState::clsStateMain> m_state;
    std::unique_ptr<QNMTState::clsStateOptions> m_options;
    std::unique_ptr<StateManagerLink> m_manager;
    std::unique_ptr<StateSessionSettings> m_sessionSettings;
    std::unique_ptr<SettingsCommandLink> m_commandSettings;
    std::unique_ptr<StateCommandLink> m_commandState;
    std::vector<com::Subscription> m_sinks;
    bool m_bShutDownCalled = false;
};

}  // namespace editor
