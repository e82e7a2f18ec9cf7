/*
 * Declares the adapter through which the work flow reaches the session by the QueueState
 * interface. It borrows the state object and, optionally, a work-queue window, and holds the event
 * subscriptions for as long as it lives.
 */
#pragma once
// The state object as the work flow calls it: the members clsStateMain has behind the names
// the work flow uses, and its download event passed on.
#include "editor/workflow/QueueLinks.h"

#include <vector>

namespace QNMTState {
// Forward declarations are enough, because the class holds only a reference and a pointer to these
// types.
class clsStateMain;
class WorkQueueWindowHost;
}

namespace editor {

class StateQueueLink : public QueueState {
public:
    // Without a work-queue window, ShowQueue does nothing and says so.
    explicit StateQueueLink(QNMTState::clsStateMain& state, QNMTState::WorkQueueWindowHost* workQueue = nullptr);
    ~StateQueueLink() override;
    // Copying is barred because the subscriptions capture this: copied ones would still fire the
    // events of the first link.
    StateQueueLink(const StateQueueLink&) = delete;
    StateQueueLink& operator=(const StateQueueLink&) = delete;

    QString sfnNextFileToEdit() override;
    void RapidCacheRefreshRequest() override;
    bool UserStoppedDownloads() const override;
    bool NeedToConstructRDRWorkqueue(bool bShowMessage) override;
    void UnlockSingleDictation(const QString& sUtteranceID, qint32 lLocationID, const QString& sStatus,
                               const QString& sConfigFile, bool bGetNextUnlock) override;
    std::shared_ptr<ReqServer::clsUtteranceObject> CurrentUtteranceObject() override;
    WorkQueueModeType WorkQueueMode() const override;
    QString Transcriptionist() const override;
    bool BatchSpellCheckBeforeUpload() const override;
    qint32 PromptViewHeaderOnUpload() const override;
    void HandlingUpload(bool bHandling) override;
    // The definition names these parameters sHoldNote and bPotentialHoldNoteForSplit; C++ matches
    // them by position and type alone.
    void PendCurrentDictation(const QString& sPendingMessage, bool bPotentialSplitPend) override;
    void ClearAmendmentFlag() override;
    void RemoveOriginals() override;
    void MarkCurrentDictationAsUploadPending(bool bUnMark) override;
    void ClearCurrentUtterance() override;
    void UploadSingleFile(const QString& sFileName, bool bRefreshCache) override;
    void PostCreateDictation() override;
    qint32 ShowQueue(bool bAfterQueueChooser) override;
    void SetRequestedHighPriorityDownload(bool bValue) override;
    void TryToGetHighPriorityDictation() override;
    void CurrentAudioOffsets(qint32& lStartOffset, qint32& lEndOffset) override;
    QString OriginalIDOfCurrentUtterance() override;
    QString CurrentlyEditedUtterance() const override;
    qint32 NextSegmentID() const override;
    // End offset first, then beginning offset; the last flag is passed on as the request to chain
    // an upload.
    bool PostSplitDictationRequest(qint32 lEndOffset, qint32 lBeginOffset, qint32 lUtteranceID, bool bSynchronize,
                                   bool bUploadRequest) override;
    void CancelSplitRequest(const QString& sFileName) override;
    void UploadSplitFile(const QString& sFileName, bool bPotentialSplitPend) override;
    void XPLMUploadPrompt(const QString& sUtteranceID, bool& bContinue) override;
    // The flag is called bPend in the definition and is passed on unchanged.
    void UpdatePendForPendingReasons(bool bOpen) override;

private:
    QNMTState::clsStateMain& m_state;
    // Not owned, and null when no window was given; test it before use.
    QNMTState::WorkQueueWindowHost* m_workQueue;
    // Declared last, so it is destroyed first, while the other members are still valid.
    std::vector<com::Subscription> m_events;
};

}  // namespace editor
