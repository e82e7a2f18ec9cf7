/*
 * Declares two adapters that let the work flow reach the document and the add-in through abstract
 * interfaces. The flow holds a DocumentQueueLink and asks it for the connector's wrapper, which
 * that link creates, owns and replaces when the add-in's connector changes.
 */
#pragma once
// The editor's document object (clsDocument) and its add-in's connector as the work flow
// calls them.
#include "editor/workflow/QueueLinks.h"

namespace addin {
class QuillonConnector;
}

namespace editor {

class clsDocument;

class ConnectorQueueLink : public QueueConnector {
public:
    // Takes a connector that is not null: the calls use it unchecked, and DocumentQueueLink::Addin
    // tests it beforehand.
    explicit ConnectorQueueLink(std::shared_ptr<addin::QuillonConnector> connector) : m_connector(std::move(connector)) {}
    bool ListenedToAudio(qint32& lPercent) override;
    std::shared_ptr<clsSplitData> SplitDictationData(bool bQAMode) override;
    void SaveSegment(bool bQAMode, std::shared_ptr<clsSplitData>& objSplitData) override;
    void InsertSplitPendingNode(clsSplitData& objSplitData, bool bPotentialPend) override;

private:
    // Shared ownership keeps the connector alive as long as this wrapper exists.
    std::shared_ptr<addin::QuillonConnector> m_connector;
};

class DocumentQueueLink : public QueueDocument {
public:
    // Borrows the document without owning it, so the document must outlive this link.
    explicit DocumentQueueLink(clsDocument& document) : m_document(document) {}
    bool QuillonDocumentLoaded() const override;
    void CloseHeadlinesFile() override;
    void SetUnlockAndClose(bool value) override;
    void ImportNew(const QString& sFileName, bool bIsNewlySplit) override;
    void RetrieveExisting(const QString& sFileName, qint32 lStartOfNewSegment, bool bPositionAudio,
                          bool bInsertingHoldNote, bool bIsNewlySplit) override;
    void LoadEmptyDocIfNecessary() override;
    QString SaveAndCloseQNMTDoc(bool bUploadRequested, bool bSave) override;
    bool EmbedNewDoc(bool bAttachAddin) override;
    bool CreatedWithoutSystemAudio() const override;
    void SetCreatedWithoutSystemAudio(bool value) override;
    std::optional<QDateTime> TimeDocWasLoaded() const override;
    QString CurQuillonDocName() const override;
    bool ReviewPendingStatus(std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bIsSplit) override;
    void DetectAndPromptSpellingErrors(bool bLogErrors) override;
    void LogSpellingErrors(bool bBeforeSpellCheck) override;
    void HandleFailedLoad() override;
    QString DocName() const override;
    QString DocPathPlusName() const override;
    void PrepareSplitDocClose() override;
    void CloseDoc() override;
    void HideLoadProcess(bool bHide) override;
    void SetDisableHideLoad(bool value) override;
    void SetIsNewSplitSegmentContainingText(bool value) override;
    // The word processor's active document, else the one in the framer.
    word::DocumentPtr ActiveDocument() const override;
    // The pointer stays owned by this link and may be null. Ask again before each use instead of
    // storing it, since a later call can replace the wrapper. Not const, because it updates the
    // two members below.
    QueueConnector* Addin() override;

private:
    clsDocument& m_document;
    // Built for the connector in m_connectorTarget; the two must change together, or calls would
    // go to the old add-in.
    std::unique_ptr<ConnectorQueueLink> m_connector;
    // The connector last wrapped, compared on each call to Addin. It holds a share, so that
    // connector lives on until another takes its place or this link is destroyed.
    std::shared_ptr<addin::QuillonConnector> m_connectorTarget;
};

}  // namespace editor
