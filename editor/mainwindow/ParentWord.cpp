// The hidden parent document the editor keeps open in the word processor beside the
// framed one for the whole session, and the document host the document object calls.
#include "frmContainer.h"

#include "ContainerDocumentHost.h"
#include "editor/framer/DSOFramer.h"
#include "editor/session/EditorContext.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace editor {

QString frmContainer::InitializeParentWordReferences() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.InitializeParentWordReferences"));
    return proc.logged([&] {
        proc.step();
        std::shared_ptr<word::Application> running = m_parts.runningWord ? m_parts.runningWord() : nullptr;
        if (running && running->alive()) {
            m_objParentDoc = running->Documents().Add({}, false);
            m_oFramer->SetServer(std::move(running));
        } else {
            m_objParentWordApp = std::make_shared<word::Application>();
            m_objParentWordApp->Start();
            m_objParentDoc = m_objParentWordApp->Documents().Add();
            m_oFramer->SetServer(m_objParentWordApp);
        }
        return m_objParentDoc->Name();
    });
}

// A word processor the editor found running is never quit.
void frmContainer::CloseParentWordApp() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.CloseParentWordApp"));
    proc.logged([&] {
        proc.step();
        m_oFramer->Close();
        if (const auto parent = std::exchange(m_objParentDoc, nullptr); parent && parent->Application().alive())
            parent->Close();
        m_oFramer->SetServer(nullptr);
        if (const auto app = std::exchange(m_objParentWordApp, nullptr)) {
            if (app->alive() && app->Documents().Count() == 0) app->Quit();
        }
    });
}

DocumentHost& frmContainer::DocumentHosting(StateManager* state) {
    if (!m_documentHost) m_documentHost = std::make_unique<ContainerDocumentHost>(*this, state);
    m_documentHost->SetStateManager(state);
    return *m_documentHost;
}

}  // namespace editor
