#pragma once
// The document object (clsDocument) and its word-processor object (clsWordApp) as the
// main window calls them. The state manager is the state object's, null when the state
// object is not the client session (then no dictation reaches the document). Over the
// state object's own state manager the document has its amendment dialog.
#include "editor/document/clsDocument.h"
#include "editor/session/EditorLinks.h"

#include <memory>

namespace editor {

class AmendmentLink;
class DialogAreaForwarder;

class DocumentObjectLink : public DocumentLink {
public:
    DocumentObjectLink(DocumentServices services, StateManager* state);
    ~DocumentObjectLink() override;
    clsDocument& document() { return m_document; }
    // ---- The amendment dialog's neighbours; null without the state object's state manager.
    AmendmentLink* amendments() const { return m_amendments.get(); }

    void Init(DSOFramer& objFramer, StateLink& objState, const QString& sDummyDocName) override;
    bool EmbedNewDoc(bool bAttachAddin) override { return m_document.EmbedNewDoc(bAttachAddin); }
    WordAppLink* WordAppObject() override;
    bool QuillonDocumentLoaded() override { return m_document.QuillonDocumentLoaded(); }
    bool LoadRunning() override { return m_document.LoadRunning(); }
    void HideLoadProcess(bool bHide) override { m_document.HideLoadProcess(bHide); }
    void CloseDoc() override { m_document.CloseDoc(); }
    void InitTemplateChooser() override { m_document.InitTemplateChooser(); }
    void AttachTemplate() override { m_document.AttachTemplate(); }
    void CreateBaseCaption() override { m_document.CreateBaseCaption(); }

private:
    class WordApp : public WordAppLink {
    public:
        WordApp(clsDocument& document, StateManager* state) : m_document(document), m_state(state) {}
        word::Application* Application() override { return wordApp().Application(); }
        addin::QuillonConnector* Addin() override { return wordApp().Addin().get(); }
        void SetDefaultWordOptions(StateLink&) override;
        void ApplySessionSettings() override { wordApp().ApplySessionSettings(); }
        void LoadDictionaries() override { wordApp().LoadDictionaries(); }
        void RemoveNorvaneDictionaries() override { wordApp().RemoveNorvaneDictionaries(); }
        void ToggleRibbonIfNecessary() override { wordApp().ToggleRibbonIfNecessary(); }

    private:
        clsWordApp& wordApp() { return *m_document.WordAppObject(); }
        clsDocument& m_document;
        StateManager* m_state;
    };

    // Made before the document, which is given it with its services.
    static DocumentServices withAmendments(DocumentServices services, AmendmentLink* amendments);
    // ---- The template chooser (DocumentTemplateChooser.cpp): made over the state object's
    // template server when the state manager is the client session; its arguments are the
    // current header form's.
    TemplateChooserServices templateChooserServices(StateLink& objState);

    StateManager* m_state;
    std::unique_ptr<AmendmentLink> m_amendments;
    DialogAreaForwarder* m_dialogArea;  // the current header form's area; null when the dialogs are another's
    clsDocument m_document;
    WordApp m_wordApp;
};

}  // namespace editor
