#pragma once
// What the work flow (clsQueue) calls of its neighbours, each named as its own object names
// the members: the state object, the document object with the add-in's connector, the main
// window, the header and dialog area and the session settings. The editor's objects
// implement them (the merger binds clsStateMain, clsDocument, frmContainer and the dialog
// classes); tests fake them.
#include "addin/clsSplitData.h"
#include "dialogarea/WorkFlowFaces.h"
#include "platform/com/Events.h"
#include "platform/word/Document.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/enums/RecordEnums.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

namespace editor {

// clsStateMain.
class QueueState {
public:
    virtual ~QueueState() = default;
    // Next dictation, cache and unlock.
    virtual QString sfnNextFileToEdit() = 0;
    virtual void RapidCacheRefreshRequest() = 0;
    virtual bool UserStoppedDownloads() const = 0;
    virtual bool NeedToConstructRDRWorkqueue(bool bShowMessage) = 0;
    virtual void UnlockSingleDictation(const QString& sUtteranceID, qint32 lLocationID, const QString& sStatus,
                                       const QString& sConfigFile, bool bGetNextUnlock) = 0;
    virtual std::shared_ptr<ReqServer::clsUtteranceObject> CurrentUtteranceObject() = 0;
    virtual WorkQueueModeType WorkQueueMode() const = 0;
    virtual QString Transcriptionist() const = 0;
    // Two options of the settings object (clsStateMain.Settings).
    virtual bool BatchSpellCheckBeforeUpload() const = 0;
    // 0 NoPrompt, 1 UserChooses, 2 UserForced.
    virtual qint32 PromptViewHeaderOnUpload() const = 0;
    // Upload.
    virtual void HandlingUpload(bool bHandling) = 0;
    virtual void PendCurrentDictation(const QString& sPendingMessage, bool bPotentialSplitPend) = 0;
    virtual void ClearAmendmentFlag() = 0;
    virtual void RemoveOriginals() = 0;
    virtual void MarkCurrentDictationAsUploadPending(bool bUnMark) = 0;
    virtual void ClearCurrentUtterance() = 0;
    virtual void UploadSingleFile(const QString& sFileName, bool bRefreshCache) = 0;
    // Creation.
    virtual void PostCreateDictation() = 0;
    // The work-queue window (its handle) and high priority.
    virtual qint32 ShowQueue(bool bAfterQueueChooser) = 0;
    virtual void SetRequestedHighPriorityDownload(bool bValue) = 0;
    virtual void TryToGetHighPriorityDictation() = 0;
    // Split.
    virtual void CurrentAudioOffsets(qint32& lStartOffset, qint32& lEndOffset) = 0;
    virtual QString OriginalIDOfCurrentUtterance() = 0;
    virtual QString CurrentlyEditedUtterance() const = 0;
    virtual qint32 NextSegmentID() const = 0;
    virtual bool PostSplitDictationRequest(qint32 lEndOffset, qint32 lBeginOffset, qint32 lUtteranceID,
                                           bool bSynchronize, bool bUploadRequest) = 0;
    virtual void CancelSplitRequest(const QString& sFileName) = 0;
    virtual void UploadSplitFile(const QString& sFileName, bool bPotentialSplitPend) = 0;
    virtual void XPLMUploadPrompt(const QString& sUtteranceID, bool& bContinue) = 0;
    virtual void UpdatePendForPendingReasons(bool bOpen) = 0;

    com::Event<QString&> NextFileDownloaded;
    com::Event<QString&> NewDictationCreated;
};

// The add-in's connector (QuillonConnector), reached through the document's word processor.
class QueueConnector {
public:
    virtual ~QueueConnector() = default;
    virtual bool ListenedToAudio(qint32& lPercent) = 0;
    virtual std::shared_ptr<clsSplitData> SplitDictationData(bool bQAMode) = 0;
    virtual void SaveSegment(bool bQAMode, std::shared_ptr<clsSplitData>& objSplitData) = 0;
    virtual void InsertSplitPendingNode(clsSplitData& objSplitData, bool bPotentialPend) = 0;
};

// clsDocument.
class QueueDocument {
public:
    virtual ~QueueDocument() = default;
    virtual bool QuillonDocumentLoaded() const = 0;
    virtual void CloseHeadlinesFile() = 0;
    virtual void SetUnlockAndClose(bool value) = 0;
    virtual void ImportNew(const QString& sFileName, bool bIsNewlySplit) = 0;
    virtual void RetrieveExisting(const QString& sFileName, qint32 lStartOfNewSegment, bool bPositionAudio,
                                  bool bInsertingHoldNote, bool bIsNewlySplit) = 0;
    virtual void LoadEmptyDocIfNecessary() = 0;
    virtual QString SaveAndCloseQNMTDoc(bool bUploadRequested, bool bSave) = 0;
    virtual bool EmbedNewDoc(bool bAttachAddin) = 0;
    virtual bool CreatedWithoutSystemAudio() const = 0;
    virtual void SetCreatedWithoutSystemAudio(bool value) = 0;
    virtual std::optional<QDateTime> TimeDocWasLoaded() const = 0;
    virtual QString CurQuillonDocName() const = 0;
    virtual bool ReviewPendingStatus(std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bIsSplit) = 0;
    virtual void DetectAndPromptSpellingErrors(bool bLogErrors) = 0;
    virtual void LogSpellingErrors(bool bBeforeSpellCheck) = 0;
    virtual void HandleFailedLoad() = 0;
    virtual QString DocName() const = 0;
    virtual QString DocPathPlusName() const = 0;
    virtual void PrepareSplitDocClose() = 0;
    virtual void CloseDoc() = 0;
    virtual void HideLoadProcess(bool bHide) = 0;
    virtual void SetDisableHideLoad(bool value) = 0;
    virtual void SetIsNewSplitSegmentContainingText(bool value) = 0;
    // The word processor's active document (null without one) and the add-in's connector
    // (null when the add-in did not load).
    virtual word::DocumentPtr ActiveDocument() const = 0;
    virtual QueueConnector* Addin() = 0;
};

// frmContainer.
class QueueHost {
public:
    virtual ~QueueHost() = default;
    virtual qint32 hWnd() const = 0;
    // frmSubClass, where the arrivals are posted.
    virtual qint32 CommandWindow() const = 0;
    virtual bool Paused() const = 0;
    virtual void StartProgressStatus(const QString& text) = 0;
    virtual void StopProgressStatus(const QString& text) = 0;
    virtual void HideAlertAboutServerFieldUpdate() = 0;
    virtual void SetFocusOnDoc() = 0;
    virtual void SetInstructionStatus(const QString& text) = 0;
    // The auto-save copy, the one a crash recovers, written at once where auto-save is on:
    // the folder whose disk is full when that kept it from being written, else empty (any
    // other failure is logged).
    virtual QString SaveAutoSaveCopy() = 0;
};

struct QueueServices {
    QueueHost& host;
    QueueDocument& document;
    QueueDialogs& dialogs;
    QueueSettings& settings;
};

}  // namespace editor
