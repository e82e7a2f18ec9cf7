// The document's template chooser in the running editor: the chooser window's browser is the
// browser control and its preview opens templates in the editor's word processor; the
// addresses and credentials are the state object's, the interface its console setting, and
// the arguments those of the current header form.
#include "DialogAreaForwarder.h"
#include "DialogAreaLink.h"
#include "DocumentObjectLink.h"
#include "StateManagerLink.h"

#include "dialogarea/header/clsHeaderInstance.h"
#include "editor/session/modQuillonMT.h"
#include "platform/runtime/Error.h"
#include "state/core/clsStateMain.h"
#include "state/settings/clsConsoleSettings.h"
#include "templates/chooser/BrowserControlBinding.h"
#include "templates/chooser/PreviewFramer.h"
#include "templates/chooser/clsTemplateChooser.h"

namespace editor {

// The state object and the document's state manager outlive the document object.
TemplateChooserServices DocumentObjectLink::templateChooserServices(StateLink& objState) {
    auto* manager = dynamic_cast<StateManagerLink*>(m_state);
    if (!manager) return {};
    TemplateChooserServices services;
    QNMTState::clsStateMain& state = manager->stateMain();
    services.templateInterface = [&state] {
        const auto console = state.AppConsoleSettings();
        if (!console) rt::raise(rt::err::ObjectNotSet);
        return qint32(console->TemplateInterface());
    };
    services.newChooser = [] {
        auto chooser = std::make_shared<templates::clsTemplateChooser>();
        chooser->setControls(std::make_shared<templates::BrowserControlBinding>(),
                             std::make_shared<templates::PreviewFramer>([] { return modQuillonMT::WordApp(); }));
        return chooser;
    };
    services.templateChooserURL = [&objState] { return objState.TemplateChooserURL(); };
    services.lastTemplateDownload = [&objState] { return objState.LastTemplateDownload(); };
    services.password = [&objState] { return objState.password(); };
    services.transcriptionist = [&objState] { return objState.Transcriptionist(); };
    services.currentTemplateChooserArgs = [this](bool bInitialRefresh) -> clsTemplateChooserArgs& {
        DialogAreaLink* area = m_dialogArea ? m_dialogArea->Target() : nullptr;
        clsHeaderInstance* form = area ? area->CurrentForm() : nullptr;
        clsTemplateChooserArgs* args = form ? form->CurrentTemplateChooserArgs(bInitialRefresh) : nullptr;
        if (!args) rt::raise(rt::err::ObjectNotSet);
        return *args;
    };
    services.busyEvent = [] { return modQuillonMT::QuillonBusyEvent(); };
    services.addinMessageHwnd = [] { return modQuillonMT::AddinMessageHwnd(); };
    return services;
}

}  // namespace editor
