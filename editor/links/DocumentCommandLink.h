#pragma once
// The document object (clsDocument) as the command rows call it.
#include "editor/document/clsDocument.h"
// Last: it names its own work-queue mode type in this namespace.
#include "editor/commands/CommandTargets.h"

namespace editor {

class DocumentCommandLink : public CommandDocument {
public:
    explicit DocumentCommandLink(clsDocument& document) : m_document(document) {}

    bool QuillonDocumentLoaded() override { return m_document.QuillonDocumentLoaded(); }
    bool IsNewSplitSegmentContainingText() override { return m_document.IsNewSplitSegmentContainingText(); }
    QString SaveAndCloseQNMTDoc(bool bUploadRequested, bool bSave) override {
        return m_document.SaveAndCloseQNMTDoc(bUploadRequested, bSave);
    }
    void HandleFailedLoad() override { m_document.HandleFailedLoad(); }
    QString CurQuillonDocName() override { return m_document.CurQuillonDocName(); }
    void RetrieveExisting(const QString& sFileName, qint32 lSegmentStart, bool bPositionAudio, bool bInsertingPending,
                          bool bNewlySplit) override {
        m_document.RetrieveExisting(sFileName, lSegmentStart, bPositionAudio, bInsertingPending, bNewlySplit);
    }
    void HandleWordCrash() override { m_document.HandleWordCrash(); }
    void TearDown() override { m_document.TearDown(); }
    void TearDownTemplateChooser() override { m_document.TearDownTemplateChooser(); }
    void ShowAmendmentDialog() override { m_document.ShowAmendmentDialog(); }
    void ShowHoldNoteDialog() override { m_document.ShowHoldNoteDialog(); }
    void ShowTemplateChooser() override { m_document.ShowTemplateChooser(); }
    void ShowInstructionDialog() override { m_document.ShowInstructionDialog(); }
    bool HasCurrentDoc() override { return m_document.CurrentDoc() != nullptr; }
    void HighlightNextQARevision() override { m_document.HighlightNextQARevision(); }
    void HighlightPrevQARevision() override { m_document.HighlightPrevQARevision(); }
    void RejectRevision() override { m_document.RejectRevision(); }
    void HighlightNextMTRC() override { m_document.HighlightNextMTRC(); }
    void HighlightPreviousMTRC() override { m_document.HighlightPreviousMTRC(); }
    void HighlightNextPR() override { m_document.HighlightNextPR(); }
    void HighlightPreviousPR() override { m_document.HighlightPreviousPR(); }
    void ToggleDisplayedRevisions() override { m_document.ToggleDisplayedRevisions(); }
    void ToggleTrackChanges() override { m_document.ToggleTrackChanges(); }

private:
    clsDocument& m_document;
};

}  // namespace editor
