/*
 * Runs one word processor for the session and hands out document objects that show a new document
 * in the framer. InitializeParentWordReferences has to come first: until it has started the
 * application, Addin gives null and EmbedNewDoc fails. Documents reach the application through the
 * session that made them, so the session must outlive them.
 */
#include "WordSession.h"

#include "addin/QuillonConnector.h"
#include "editor/framer/DSOFramer.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/StoryView.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"

namespace editor {

namespace {

class FramedDocument : public DocumentLink {
public:
    explicit FramedDocument(WordSession& word) : m_word(word) {}
    // The framer is borrowed, and EmbedNewDoc returns false until it has been given here.
    void Init(DSOFramer& objFramer, StateLink&, const QString&) override { m_framer = &objFramer; }
    bool EmbedNewDoc(bool) override {
        word::Application* application = m_word.Application();
        if (!application || !m_framer) return false;
        m_document = application->Documents().Add();
        const auto window = m_document->ActiveWindow();
        m_framer->SetDocumentView(window ? window->widget() : nullptr);
        // Without a window the result is false, yet the new document stays in m_document, so
        // CloseDoc can still close it.
        return window != nullptr;
    }
    WordAppLink* WordAppObject() override { return &m_word; }
    bool QuillonDocumentLoaded() override { return false; }
    void HideLoadProcess(bool) override {}
    void CloseDoc() override {
        // The framer lets go of the view before the document that owns the window is closed. A
        // word processor that is no longer alive is not asked to close anything, but the reference
        // is dropped in either case.
        if (m_framer) m_framer->SetDocumentView(nullptr);
        if (m_document && m_word.Application() && m_word.Application()->alive()) m_document->Close();
        m_document.reset();
    }
    void InitTemplateChooser() override {}
    void AttachTemplate() override {}
    void CreateBaseCaption() override {}

private:
    WordSession& m_word;
    DSOFramer* m_framer = nullptr;
    std::shared_ptr<word::Document> m_document;
};

}  // namespace

WordSession::WordSession() = default;
WordSession::~WordSession() = default;

// A second call reuses the running application but opens another hidden document, whose name it
// returns.
QString WordSession::InitializeParentWordReferences() {
    if (!m_application) {
        m_application = std::make_shared<word::Application>();
        m_application->Start();
    }
    m_parentDocument = m_application->Documents().Add({}, false);
    return m_parentDocument->Name();
}

std::shared_ptr<DocumentLink> WordSession::NewDocument() { return std::make_shared<FramedDocument>(*this); }

// The connector, given the editor's logs and the word processor once, as the wrapper
// initialises the add-in.
addin::QuillonConnector* WordSession::Addin() {
    if (!m_application) return nullptr;
    addin::QuillonConnector* connector = nullptr;
    try {
        const auto entry = m_application->COMAddIns().Item(QLatin1String(addin::kProgId));
        // A missing entry, an add-in that is not connected and an object of another type all end
        // as null.
        connector = entry && entry->Connect() ? dynamic_cast<addin::QuillonConnector*>(entry->Object().get()) : nullptr;
    } catch (const rt::Error&) {
        return nullptr;
    }
    // Logs and application are given once per connector, told apart by address: a second call that
    // finds the same connector skips this block, while a different one is set up anew.
    if (connector && connector != m_initializedAddin) {
        const auto& logs = trace::current().appTrace();
        connector->InitLogs(logs.detailLogPath, logs.summaryLogPath, modAppTrace::AppPath(), TRACE_LEVEL(logs.traceLevel));
        connector->SetWordApp(m_application.get());
        m_initializedAddin = connector;
    }
    return connector;
}

}  // namespace editor
