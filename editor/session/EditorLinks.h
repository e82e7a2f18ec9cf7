#pragma once
// What the editor calls of the objects it holds for the session: the state object, the
// document object, the word-processor wrapper, the work flow and the dialog controller.
// Each is the members the editor uses, named as those objects name them; the objects
// themselves belong to their own libraries, which implement these (editor/links binds
// the ones the start-up needs until then).
#include "platform/com/Events.h"
#include "platform/com/Object.h"
#include "state/core/lifecycle/RestartInfo.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace word {
class Application;
}
namespace addin {
class QuillonConnector;
}
namespace QNMTState {
class clsSettings;
}

namespace editor {

class DSOFramer;

// What a restart inside the process logs in with again.
using RestartInfo = QNMTState::RestartInfo;

// The state object (clsStateMain) as the main window uses it, created by its identifier.
inline constexpr const char* kStateMainProgId = "QNMTStateExeV10.clsStateMain";
class StateLink : public com::Object {
public:
    virtual ~StateLink() = default;
    virtual void Init(const QString& sLogName) = 0;
    virtual void Restart(const QString& sLogName, const RestartInfo& udtInfo) = 0;
    virtual void HideLoginDialog() = 0;
    virtual qint32 TraceLevel() = 0;
    // Keyed by the option ID in decimal.
    virtual QMap<QString, QVariant> PreventedActions() = 0;
    virtual QString Transcriptionist() = 0;
    virtual http::MaskedSecret password() = 0;
    virtual bool LogHooks() = 0;
    virtual qint32 TemplateLocationSpec() = 0;
    virtual QString TemplateLocationRequest() = 0;
    virtual QString CurrentLocation() = 0;
    virtual QString DatabaseInfoURL() = 0;
    virtual QString LoginLocation() = 0;
    virtual QString Realm() = 0;
    // The settings store, null until the login has loaded the user's profile.
    virtual QNMTState::clsSettings* Settings() = 0;
    // Two of the store's options (clsSettings), read through the state object.
    virtual bool UseNorvaneDictionaries() = 0;
    virtual double PedalBounceBack() = 0;
    // The start-up message's web address when the user asked for more, else "".
    virtual QString CheckForStartupMessage() = 0;
    virtual void ShowInactivityShutDown() = 0;
    virtual void CallShutDown(qint32 lProcessID) = 0;
    // ---- The template chooser's server: its page's address ("" before the login found the
    // institution) and the time of the last template download, as text.
    virtual QString TemplateChooserURL() = 0;
    virtual QString LastTemplateDownload() = 0;

    // ---- Events (__clsStateMain)
    com::Event<> LoginDialogLoaded;
    com::Event<qint32&> LoginVisible;
    com::Event<QString&> LoginStatus;
    com::Event<> LoginCanceled;
    com::Event<> QuillonClientInitialized;
    com::Event<> ActivateWord;
    com::Event<qint32&> InactivityShutDown;
    com::Event<bool&> NewDisplayAudioSetting;
    com::Event<bool&> DictionarySettingChange;
    com::Event<> JustShowedStateForm;
    com::Event<QString&, QStringList&, QStringList&, QStringList&, QStringList&, QStringList&, QStringList&>
        PrintTranscriptionMetrics;
    com::Event<qint32&> SetThisWindowForeground;
    com::Event<> SuppressMessageBoxes;
    com::Event<> TurnOffDownloadLights;
    // The text to show while the server does not answer, empty once it answers.
    com::Event<QString&> ServerNotAnswering;
    com::Event<QString&> DictationsStillHers;
};

// The word-processor wrapper (clsWordApp).
class WordAppLink {
public:
    virtual ~WordAppLink() = default;
    // Null when there is no word processor.
    virtual word::Application* Application() = 0;
    // The add-in's connector, null when the add-in did not load.
    virtual addin::QuillonConnector* Addin() = 0;
    virtual void SetDefaultWordOptions(StateLink& objState) = 0;
    virtual void ApplySessionSettings() = 0;
    virtual void LoadDictionaries() = 0;
    virtual void RemoveNorvaneDictionaries() = 0;
    virtual void ToggleRibbonIfNecessary() = 0;
};

// The dictation document object (clsDocument).
class DocumentLink {
public:
    virtual ~DocumentLink() = default;
    virtual void Init(DSOFramer& objFramer, StateLink& objState, const QString& sDummyDocName) = 0;
    virtual bool EmbedNewDoc(bool bAttachAddin) = 0;
    // Null when the document holds no word-processor wrapper.
    virtual WordAppLink* WordAppObject() = 0;
    virtual bool QuillonDocumentLoaded() = 0;
    // True from a dictation's load's start to its end.
    virtual bool LoadRunning() { return false; }
    virtual void HideLoadProcess(bool bHide) = 0;
    virtual void CloseDoc() = 0;
    virtual void InitTemplateChooser() = 0;
    virtual void AttachTemplate() = 0;
    virtual void CreateBaseCaption() = 0;
};

// The work flow (clsQueue).
class QueueLink {
public:
    virtual ~QueueLink() = default;
    virtual void Init(StateLink& objState) = 0;
};

// The dialog controller (clsDialogController).
class DialogControllerLink {
public:
    virtual ~DialogControllerLink() = default;
    virtual void Init(StateLink& objState) = 0;
    virtual void ShowDialog(qint32 eDialogType, bool bEnabled, const QString& sFirstChar) = 0;
    // Events the test display shows.
    com::Event<QString&> ColumnFieldsUpdate;
    com::Event<QString&> DictationUpdateXML;
};

// The makers the main window creates its session objects with. A maker may fail (it
// raises, as a creation by class identifier does when the class is not registered).
struct EditorParts {
    std::function<std::shared_ptr<StateLink>()> makeState;
    // The word processor already running, which the editor attaches to; none (or a null
    // one) makes the editor start its own.
    std::function<std::shared_ptr<word::Application>()> runningWord;
    std::function<std::shared_ptr<DocumentLink>()> makeDocument;
    std::function<std::shared_ptr<DialogControllerLink>()> makeController;
    std::function<std::shared_ptr<QueueLink>()> makeQueue;
};

}  // namespace editor
