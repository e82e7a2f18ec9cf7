#include "DocumentObjectLink.h"

#include "editor/document/StateManager.h"
#include "editor/framer/DSOFramer.h"

namespace editor {

DocumentObjectLink::DocumentObjectLink(DocumentServices services, StateManager* state)
    : m_state(state), m_document(std::move(services)), m_wordApp(m_document, state) {}

void DocumentObjectLink::Init(DSOFramer& objFramer, StateLink&, const QString& sDummyDocName) {
    m_document.Init(&objFramer, m_state, sDummyDocName);
}

WordAppLink* DocumentObjectLink::WordAppObject() { return m_document.WordAppObject() ? &m_wordApp : nullptr; }

// The user's own values are kept in the state manager's options; without it they stay as
// the word processor has them.
void DocumentObjectLink::WordApp::SetDefaultWordOptions(StateLink&) {
    if (m_state) wordApp().SetDefaultWordOptions(*m_state);
}

}  // namespace editor
