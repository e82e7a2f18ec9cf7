#pragma once
// The editor's bindings of the word processor until the document object and the
// word-processor wrapper of their own libraries take over: one word-processor stand-in
// for the session (the parent word processor with its hidden document), its wrapper with
// the add-in's connector, and a document object that embeds a new empty document in the
// framer. Only what the start-up calls does anything.
#include "editor/session/EditorLinks.h"

#include <QString>
#include <memory>

namespace word {
class Document;
}

namespace editor {

class WordSession : public WordAppLink {
public:
    WordSession();
    ~WordSession() override;
    // Starts the word processor when none runs (its add-ins connect) and opens the hidden
    // document; its name.
    QString InitializeParentWordReferences();
    std::shared_ptr<DocumentLink> NewDocument();

    word::Application* Application() override { return m_application.get(); }
    addin::QuillonConnector* Addin() override;
    void SetDefaultWordOptions(StateLink&) override {}
    void ApplySessionSettings() override {}
    void LoadDictionaries() override {}
    void RemoveNorvaneDictionaries() override {}
    void ToggleRibbonIfNecessary() override {}

private:
    std::shared_ptr<word::Application> m_application;
    std::shared_ptr<word::Document> m_parentDocument;
    addin::QuillonConnector* m_initializedAddin = nullptr;
};

}  // namespace editor
