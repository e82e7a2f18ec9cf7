#pragma once
// The document object's word-processor object (clsWordApp) as the command rows and the
// shutdown call it. The document-object address the window hands it is the document's own
// (0 clears it); the word processor's version is its application's Version text.
#include "editor/document/clsDocument.h"
#include "editor/word/clsWordApp.h"
#include "platform/word/Application.h"
// Last: it names its own work-queue mode type in this namespace.
#include "editor/commands/CommandTargets.h"

namespace editor {

class WordAppCommandLink : public CommandWordApp {
public:
    WordAppCommandLink(clsWordApp& wordApp, clsDocument& document) : m_wordApp(wordApp), m_document(document) {}

    void RecordCurrentDocuments(const QString& sSource) override { m_wordApp.RecordCurrentDocuments(sSource); }
    void RestoreOriginalWindowState(bool bHide) override { m_wordApp.RestoreOriginalWindowState(bHide); }
    void SetDocumentObjectAddress(qint64 lAddress) override {
        m_wordApp.SetDocumentObjectAddress(lAddress ? &m_document : nullptr);
    }
    qint32 QuillonDocumentCount() override { return m_wordApp.QuillonDocumentCount(); }
    void SetQuillonDocumentCount(qint32 nCount) override { m_wordApp.SetQuillonDocumentCount(nCount); }
    void TearDown() override { m_wordApp.TearDown(); }
    void DoSpecialAction(qint32 eActionType) override { m_wordApp.DoSpecialAction(eActionType); }
    void StopMacro() override { m_wordApp.StopMacro(); }
    QString Version() override {
        word::Application* application = m_wordApp.Application();
        if (!application) rt::raise(91, rt::standardErrorText(91));
        return application->Version();
    }

private:
    clsWordApp& m_wordApp;
    clsDocument& m_document;
};

}  // namespace editor
