#include "DocumentObjectLink.h"

#include "AmendmentLink.h"
#include "DialogAreaForwarder.h"
#include "StateManagerLink.h"

#include "editor/document/StateManager.h"
#include "editor/framer/DSOFramer.h"
#include "platform/runtime/Error.h"
#include "platform/word/rtf/Rtf.h"

namespace editor {

namespace {
std::unique_ptr<AmendmentLink> amendmentsOver(StateManager* state, DocumentServices& services) {
    auto* manager = dynamic_cast<StateManagerLink*>(state);
    return manager ? std::make_unique<AmendmentLink>(manager->stateMain(), services.host, services.settings, &services.dialogs) : nullptr;
}
}  // namespace

DocumentObjectLink::DocumentObjectLink(DocumentServices services, StateManager* state)
    : m_state(state), m_amendments(amendmentsOver(state, services)),
      m_dialogArea(dynamic_cast<DialogAreaForwarder*>(&services.dialogs)),
      m_document(withAmendments(std::move(services), m_amendments.get())), m_wordApp(m_document, state) {
    if (m_amendments) m_amendments->setDocument(&m_document);
}

DocumentObjectLink::~DocumentObjectLink() = default;

DocumentServices DocumentObjectLink::withAmendments(DocumentServices services, AmendmentLink* amendments) {
    if (amendments) services.amendments = amendments;
    return services;
}

// The framer's contents are those of the document it shows, as rich text (the one format
// the auto-save asks for), whichever document object is there.
void DocumentObjectLink::Init(DSOFramer& objFramer, StateLink& objState, const QString& sDummyDocName) {
    objFramer.contents = [&objFramer](const QString& format) {
        const word::DocumentPtr shown = objFramer.ActiveDocument();
        if (!shown) rt::raise(91, rt::standardErrorText(91));
        if (format.compare(QLatin1String("Rich Text Format"), Qt::CaseInsensitive) != 0)
            rt::raise(5, rt::standardErrorText(5));
        return word::rtf::write(shown->story());
    };
    m_document.SetTemplateChooserServices(templateChooserServices(objState));
    m_document.Init(&objFramer, m_state, sDummyDocName);
}

WordAppLink* DocumentObjectLink::WordAppObject() { return m_document.WordAppObject() ? &m_wordApp : nullptr; }

// The user's own values are kept in the state manager's options; without it they stay as
// the word processor has them.
void DocumentObjectLink::WordApp::SetDefaultWordOptions(StateLink&) {
    if (m_state) wordApp().SetDefaultWordOptions(*m_state);
}

}  // namespace editor
