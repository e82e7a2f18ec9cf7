#pragma once
// The editor's one hold on the word processor: its application and the add-in's
// connector, with the events of both, liveness and identity, and the orderly release.
#include "platform/com/Events.h"
#include "platform/word/Document.h"

#include <memory>

namespace addin {
class QuillonConnector;
}
namespace word {
class Application;
}

namespace editor {

class WordAppHost;

// What the word-processor object reaches of the document object, which owns it.
class WordDocumentOwner {
public:
    virtual ~WordDocumentOwner() = default;
    virtual word::DocumentPtr CurrentDoc() const = 0;
};

class clsWordApp {
public:
    explicit clsWordApp(WordAppHost& host);
    ~clsWordApp();
    clsWordApp(const clsWordApp&) = delete;
    clsWordApp& operator=(const clsWordApp&) = delete;

    // Takes over the word processor of the framer's document and connects the add-in;
    // a failing step is logged and ends the take-over there.
    void Init(const word::DocumentPtr& doc);
    word::Application* Application() const;
    std::shared_ptr<addin::QuillonConnector> Addin() const;
    qint32 QuillonDocumentCount() const;
    void SetQuillonDocumentCount(qint32 count);
    void SetTempDocName(const QString& name);
    void SetAllowTempDocClose(bool allow);
    // A non-owning link back to the document object; null to clear.
    void SetDocumentObjectAddress(WordDocumentOwner* owner);
    void RecordCurrentDocuments(const QString& sProc);
    bool WordIsAlive() const;
    bool WordIsOkay() const;
    qint32 WordProcessID() const;
    bool ExistingWordInstanceHoldsQNMTDoc() const;
    void TearDown();
    void HandleWordCrash();

private:
    std::shared_ptr<addin::QuillonConnector> QuillonAddinObject();
    void InitializeAddin();
    void connectWord(word::Application* app);
    void connectAddin(std::shared_ptr<addin::QuillonConnector> addin);
    void m_appWord_DocumentBeforeClose(const word::DocumentPtr& doc, bool& cancel);
    void m_objAddin_ShowMessage(const QString& sMsg, qint32 prompt, qint32& rc, bool bIsWarning);
    void m_objAddin_TableLineLengthPend();

    WordAppHost& m_host;
    bool m_bAllowTempDocClose = false;
    QString m_sTempDocName;
    qint32 m_lTableLineLengthLimit = 0;
    WordDocumentOwner* m_lDocObjectAddress = nullptr;
    qint32 m_lQuillonDocumentCount = 0;
    word::Application* m_appWord = nullptr;
    std::shared_ptr<addin::QuillonConnector> m_objAddin;
    std::vector<com::Subscription> m_wordEvents;
    std::vector<com::Subscription> m_addinEvents;
};

}  // namespace editor
