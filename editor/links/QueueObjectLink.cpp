#include "QueueObjectLink.h"

#include "editor/links/ControllerCommandLink.h"
#include "editor/links/DialogAreaForwarder.h"
#include "editor/links/DialogAreaLink.h"
#include "editor/links/HeaderAreaSession.h"
#include "dialogarea/header/clsHeaderState.h"
#include "editor/links/DocumentCommandLink.h"
#include "editor/links/DocumentObjectLink.h"
#include "editor/links/SessionCommandLink.h"
#include "editor/links/WordAppCommandLink.h"
#include "editor/links/StateMainLink.h"
#include "editor/mainwindow/ContainerPanelHosts.h"
#include "editor/mainwindow/ContainerQueueHost.h"
#include "editor/mainwindow/frmContainer.h"
#include "addin/QuillonConnector.h"
#include "editor/commands/modContainerWndProc.h"
#include "editor/session/modQuillonMT.h"
#include "platform/forms/Control.h"
#include "platform/runtime/Error.h"

#include <QPointer>

namespace editor {

void WorkFlowForwarder::SetBusy(bool value) {
    if (m_target) m_target->SetBusy(value);
}

void WorkFlowForwarder::GetNext(bool bCheckGetNextOption) {
    if (m_target) m_target->GetNext(bCheckGetNextOption);
}

QueueObjectLink::QueueObjectLink(std::unique_ptr<QueueHost> host, DocumentObjectLink& document, StateMainLink& state,
                                 WorkFlowForwarder& forwarder, QueueDialogs* dialogs)
    : m_host(std::move(host)),
      m_stateLink(state),
      m_document(document.document()),
      m_ownDialogs(dialogs ? nullptr : std::make_unique<DialogAreaForwarder>()),
      m_queue(QueueServices{*m_host, m_document, dialogs ? *dialogs : *m_ownDialogs,
                            dynamic_cast<QueueSettings&>(state.SessionSettingsObject())}),
      m_forwarder(forwarder) {
    m_forwarder.SetTarget(&m_queue);
}

QueueObjectLink::~QueueObjectLink() {
    m_forwarder.SetTarget(nullptr);
    m_queue.TearDown();
}

void QueueObjectLink::Init(StateLink& objState) {
    if (&objState != &m_stateLink) rt::raise(91, rt::standardErrorText(91));
    m_queue.TearDown();
    m_state = std::make_unique<StateQueueLink>(m_stateLink.state(), &m_stateLink.WorkQueue());
    m_queue.Init(m_state.get());
}

void QueueObjectLink::GetUnlockInfo(QString& sID, QString& sLocation, QString& sStatus, QString& sConfigFile) {
    qint32 lLocation = 0;
    m_queue.GetUnlockInfo(sID, lLocation, sStatus, sConfigFile);
    sLocation = QString::number(lLocation);
}

std::shared_ptr<QueueLink> makeContainerQueue(frmContainer& container, WorkFlowForwarder& forwarder, QueueDialogs* dialogs) {
    auto* state = dynamic_cast<StateMainLink*>(container.StateObject());
    auto* document = dynamic_cast<DocumentObjectLink*>(container.DocumentObject());
    if (!state || !document) rt::raise(91, rt::standardErrorText(91));
    auto host = std::make_unique<ContainerQueueHost>(container, container.DocumentHosting(&state->Manager()));
    return std::make_shared<QueueObjectLink>(std::move(host), *document, *state, forwarder, dialogs);
}

namespace {
// A command-row view of one of the window's objects, made again when the window holds another.
template <class Object, class View>
struct ViewOf {
    Object* object = nullptr;
    std::unique_ptr<View> view;
    template <class Make>
    View* of(Object* current, Make make) {
        if (current != object) {
            object = current;
            view = current ? make(*current) : nullptr;
        }
        return view.get();
    }
};
}  // namespace

CommandTargets containerTargets(frmContainer& container) {
    CommandTargets targets;
    targets.workFlow = []() -> CommandWorkFlow* { return dynamic_cast<QueueObjectLink*>(modQuillonMT::Queue().get()); };
    const auto documentObject = [&container] { return dynamic_cast<DocumentObjectLink*>(container.DocumentObject()); };
    targets.document = [documentObject, views = std::make_shared<ViewOf<DocumentObjectLink, DocumentCommandLink>>()]() {
        return static_cast<CommandDocument*>(views->of(documentObject(), [](DocumentObjectLink& object) {
            return std::make_unique<DocumentCommandLink>(object.document());
        }));
    };
    targets.wordApp = [documentObject, views = std::make_shared<ViewOf<clsWordApp, WordAppCommandLink>>()]() {
        DocumentObjectLink* object = documentObject();
        clsWordApp* wordApp = object ? object->document().WordAppObject() : nullptr;
        return static_cast<CommandWordApp*>(views->of(wordApp, [object](clsWordApp& current) {
            return std::make_unique<WordAppCommandLink>(current, object->document());
        }));
    };
    targets.session = [documentObject, view = std::make_shared<SessionCommandLink>()]() -> TranscriptionSession* {
        DocumentObjectLink* object = documentObject();
        WordAppLink* wordApp = object ? object->WordAppObject() : nullptr;
        addin::QuillonConnector* connector = wordApp ? wordApp->Addin() : nullptr;
        const auto session = connector ? realSession(connector->CurrentQNMTTranscriptionObject()) : nullptr;
        if (!session) return nullptr;
        view->Bind(session);
        return view.get();
    };
    targets.settings = [&container]() -> CommandSettings* {
        auto* state = dynamic_cast<StateMainLink*>(container.StateObject());
        return state ? &state->CommandSettingsObject() : nullptr;
    };
    targets.state = [&container]() -> CommandState* {
        auto* state = dynamic_cast<StateMainLink*>(container.StateObject());
        return state ? &state->CommandStateObject() : nullptr;
    };
    targets.controller = [&container, views = std::make_shared<ViewOf<dialogarea::clsDialogController, ControllerCommandLink>>()]() {
        auto* area = dynamic_cast<DialogAreaLink*>(container.DialogController());
        return static_cast<CommandController*>(views->of(area ? &area->controller() : nullptr, [](dialogarea::clsDialogController& c) {
            return std::make_unique<ControllerCommandLink>(c);
        }));
    };
    return targets;
}

void joinContainer(frmContainer& container) {
    container.SetCommandTargets(containerTargets(container));
    const auto dialogArea = [&container] { return dynamic_cast<DialogAreaLink*>(container.DialogController()); };
    container.focusCurrentDialog = [dialogArea] {
        if (DialogAreaLink* area = dialogArea()) area->FocusCurrentDialog();
    };
    container.initializeHeaderInstance = [dialogArea](const QString& sHeaderFile) {
        if (DialogAreaLink* area = dialogArea()) area->InitializeHeaderInstance(sHeaderFile);
    };
    container.currentFieldValue = [dialogArea](qint16 fieldTypeId) {
        DialogAreaLink* area = dialogArea();
        HeaderAreaSession* header = area ? area->HeaderArea() : nullptr;
        clsHeaderState* state = header ? header->CurrentHeaderState() : nullptr;
        return state ? state->CurrentFieldValue(fieldTypeId) : QString();
    };
    // ---- focus sink
    container.currentDialogType = [dialogArea] {
        DialogAreaLink* area = dialogArea();
        return area ? area->CurrentDialogType() : 0;
    };
    container.cycleDialogToFirstTab = [dialogArea](qint32 nDialogType) {
        if (DialogAreaLink* area = dialogArea()) area->CycleDialogToFirstTab(nDialogType);
    };
    // ---- contact panel
    container.positionContactList = [dialogArea](double sTop) {
        DialogAreaLink* area = dialogArea();
        return area ? area->PositionContactList(sTop) : 0.0;
    };
    container.sessionSettings = [&container]() -> const SessionSettings* {
        auto* state = dynamic_cast<StateMainLink*>(container.StateObject());
        return state ? &state->SessionSettingsObject() : nullptr;
    };
    // ---- command window: the module outlives a window, so it asks while the window is there.
    const QPointer<frmContainer> window(&container);
    modContainerWndProc::SetWorkingOfflineSource([window] {
        auto* state = window ? dynamic_cast<StateMainLink*>(window->StateObject()) : nullptr;
        return state && state->SessionSettingsObject().WorkingOffline();
    });
    modContainerWndProc::SetActiveControlSource([window] {
        const forms::Control* active = window ? window->ActiveControl() : nullptr;
        return active ? active->Name() : QString();
    });
}

}  // namespace editor
