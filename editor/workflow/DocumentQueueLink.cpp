/*
 * Passes the work flow's calls on to the editor's document object and to the add-in's connector,
 * so the flow needs only the QueueDocument and QueueConnector interfaces. Nearly everything is
 * handed through with arguments and results unchanged. Two methods decide something:
 * ActiveDocument picks between two sources, and Addin builds the connector's wrapper on demand and
 * keeps it for later calls.
 */
#include "DocumentQueueLink.h"

#include "addin/QuillonConnector.h"
#include "editor/document/clsDocument.h"
#include "platform/word/Application.h"

namespace editor {

// The percentage is a reference passed straight through, so a value the connector writes lands in
// the caller's variable.
bool ConnectorQueueLink::ListenedToAudio(qint32& lPercent) { return m_connector->ListenedToAudio(lPercent); }
std::shared_ptr<clsSplitData> ConnectorQueueLink::SplitDictationData(bool bQAMode) {
    return m_connector->SplitDictationData(bQAMode);
}
// Takes the shared pointer itself by reference: the connector can change the segment or point the
// caller at another one.
void ConnectorQueueLink::SaveSegment(bool bQAMode, std::shared_ptr<clsSplitData>& objSplitData) {
    m_connector->SaveSegment(bQAMode, objSplitData);
}
// Takes the object, not the pointer, so the caller must have split data at hand before calling.
void ConnectorQueueLink::InsertSplitPendingNode(clsSplitData& objSplitData, bool bPotentialPend) {
    m_connector->InsertSplitPendingNode(objSplitData, bPotentialPend);
}

bool DocumentQueueLink::QuillonDocumentLoaded() const { return m_document.QuillonDocumentLoaded(); }
void DocumentQueueLink::CloseHeadlinesFile() { m_document.CloseHeadlinesFile(); }
void DocumentQueueLink::SetUnlockAndClose(bool value) { m_document.SetUnlockAndClose(value); }
// Chosen by the get-next flow when the file is not found on disk; RetrieveExisting is its
// counterpart for one that is.
void DocumentQueueLink::ImportNew(const QString& sFileName, bool bIsNewlySplit) {
    m_document.ImportNew(sFileName, bIsNewlySplit);
}
// The get-next flow passes 0, true, false, false: no new segment start, audio positioned, no hold
// note, not newly split.
void DocumentQueueLink::RetrieveExisting(const QString& sFileName, qint32 lStartOfNewSegment, bool bPositionAudio,
                                         bool bInsertingHoldNote, bool bIsNewlySplit) {
    m_document.RetrieveExisting(sFileName, lStartOfNewSegment, bPositionAudio, bInsertingHoldNote, bIsNewlySplit);
}
void DocumentQueueLink::LoadEmptyDocIfNecessary() { m_document.LoadEmptyDocIfNecessary(); }
QString DocumentQueueLink::SaveAndCloseQNMTDoc(bool bUploadRequested, bool bSave) {
    return m_document.SaveAndCloseQNMTDoc(bUploadRequested, bSave);
}
bool DocumentQueueLink::EmbedNewDoc(bool bAttachAddin) { return m_document.EmbedNewDoc(bAttachAddin); }
bool DocumentQueueLink::CreatedWithoutSystemAudio() const { return m_document.CreatedWithoutSystemAudio(); }
void DocumentQueueLink::SetCreatedWithoutSystemAudio(bool value) { m_document.SetCreatedWithoutSystemAudio(value); }
std::optional<QDateTime> DocumentQueueLink::TimeDocWasLoaded() const { return m_document.TimeDocWasLoaded(); }
QString DocumentQueueLink::CurQuillonDocName() const { return m_document.CurQuillonDocName(); }
// The pointer is passed by reference and may be replaced. clsQueue::bfnReviewedDictation hands in
// a local one, so a replacement would reach only that local.
bool DocumentQueueLink::ReviewPendingStatus(std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bIsSplit) {
    return m_document.ReviewPendingStatus(objUtterance, bIsSplit);
}
void DocumentQueueLink::DetectAndPromptSpellingErrors(bool bLogErrors) { m_document.DetectAndPromptSpellingErrors(bLogErrors); }
void DocumentQueueLink::LogSpellingErrors(bool bBeforeSpellCheck) { m_document.LogSpellingErrors(bBeforeSpellCheck); }
void DocumentQueueLink::HandleFailedLoad() { m_document.HandleFailedLoad(); }
QString DocumentQueueLink::DocName() const { return m_document.DocName(); }
QString DocumentQueueLink::DocPathPlusName() const { return m_document.DocPathPlusName(); }
void DocumentQueueLink::PrepareSplitDocClose() { m_document.PrepareSplitDocClose(); }
void DocumentQueueLink::CloseDoc() { m_document.CloseDoc(); }
void DocumentQueueLink::HideLoadProcess(bool bHide) { m_document.HideLoadProcess(bHide); }
void DocumentQueueLink::SetDisableHideLoad(bool value) { m_document.SetDisableHideLoad(value); }
void DocumentQueueLink::SetIsNewSplitSegmentContainingText(bool value) {
    m_document.SetIsNewSplitSegmentContainingText(value);
}

word::DocumentPtr DocumentQueueLink::ActiveDocument() const {
    // Each step can be missing: the wrapper, the application behind it, or an active document. Any
    // gap falls through to the document's own current one. When the user has another document in
    // front, the result is that one and not CurrentDoc.
    if (const clsWordApp* app = m_document.WordAppObject(); app && app->Application())
        if (word::DocumentPtr active = app->Application()->ActiveDocument()) return active;
    return m_document.CurrentDoc();
}

// Gives null while there is no application or no add-in, so callers must test the result. An
// earlier wrapper is kept meanwhile and serves again if the same connector returns.
QueueConnector* DocumentQueueLink::Addin() {
    const clsWordApp* app = m_document.WordAppObject();
    std::shared_ptr<addin::QuillonConnector> connector = app ? app->Addin() : nullptr;
    if (!connector) return nullptr;
    // The wrapper is rebuilt only for a different connector, which keeps the returned pointer
    // stable between calls. Because the old target is still held here, its address cannot be
    // reused by a new connector and mistaken for it.
    if (connector != m_connectorTarget) {
        m_connectorTarget = connector;
        // Destroys the previous wrapper, so pointers returned by earlier calls end here.
        m_connector = std::make_unique<ConnectorQueueLink>(connector);
    }
    return m_connector.get();
}

}  // namespace editor
