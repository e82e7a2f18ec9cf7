#pragma once
// The editor's work flow (clsQueue) as the main window holds it: made by InitQueue over the
// document object, the session settings and the window, tied to the state object by Init,
// and the command rows' view of it. The document object is made before it and calls it
// through a WorkFlowForwarder, which reaches the work flow while one is there.
#include "editor/links/DialogAreaForwarder.h"
#include "editor/links/StateMainLink.h"
#include "editor/links/StateQueueLink.h"
#include "editor/session/EditorLinks.h"
#include "editor/workflow/DocumentQueueLink.h"
#include "editor/workflow/clsQueue.h"
// Last: it names its own work-queue mode type in this namespace.
#include "editor/commands/CommandTargets.h"

#include <memory>

namespace editor {

class DocumentObjectLink;
class frmContainer;

class WorkFlowForwarder : public WorkFlow {
public:
    void SetTarget(WorkFlow* target) { m_target = target; }
    void SetBusy(bool value) override;
    void GetNext(bool bCheckGetNextOption) override;
    QString DictationRequestedAt() const override { return m_target ? m_target->DictationRequestedAt() : QString(); }

private:
    WorkFlow* m_target = nullptr;
};

class QueueObjectLink : public QueueLink, public CommandWorkFlow {
public:
    QueueObjectLink(std::unique_ptr<QueueHost> host, DocumentObjectLink& document, StateMainLink& state,
                    WorkFlowForwarder& forwarder, QueueDialogs* dialogs);
    ~QueueObjectLink() override;
    QueueObjectLink(const QueueObjectLink&) = delete;
    QueueObjectLink& operator=(const QueueObjectLink&) = delete;

    // The state object given is the one this link was made over.
    void Init(StateLink& objState) override;
    clsQueue& queue() { return m_queue; }

    // ---- CommandWorkFlow
    bool Busy() override { return m_queue.Busy(); }
    void SetBusy(bool bValue) override { m_queue.SetBusy(bValue); }
    void CloseBusyEvent() override { m_queue.CloseBusyEvent(); }
    void GetNext(bool bCheckGetNextOption) override { m_queue.GetNext(bCheckGetNextOption); }
    void UploadAndGetNext(bool bOverrideWarnings) override { m_queue.UploadAndGetNext(bOverrideWarnings); }
    qint32 UploadCurrentDictation(bool bRefreshCache, bool bLoadEmptyDoc, bool bOverrideWarnings) override {
        return m_queue.UploadCurrentDictation(bRefreshCache, bLoadEmptyDoc, bOverrideWarnings);
    }
    void CreateDictation() override { m_queue.CreateDictation(); }
    void UploadAndCreateDictation() override { m_queue.UploadAndCreateDictation(); }
    void SplitCurrentDictation() override { m_queue.SplitCurrentDictation(); }
    void Show() override { m_queue.Show(); }
    void HandleNextFileDownloaded(QString& sFileName) override { m_queue.HandleNextFileDownloaded(sFileName); }
    void HandleNewDictationCreated(QString& sFileName) override { m_queue.HandleNewDictationCreated(sFileName); }
    void TryToGetHighPriorityDictation() override { m_queue.TryToGetHighPriorityDictation(); }
    void GetUnlockInfo(QString& sID, QString& sLocation, QString& sStatus, QString& sConfigFile) override;
    void TearDown() override { m_queue.TearDown(); }
    void PendCurrentDictation(const QString& sPendingMessage, bool bPotentialSplitPend) override {
        m_queue.PendCurrentDictation(sPendingMessage, bPotentialSplitPend);
    }

private:
    std::unique_ptr<QueueHost> m_host;
    StateMainLink& m_stateLink;
    DocumentQueueLink m_document;
    // A window without a dialog area asks a forwarder without a target.
    std::unique_ptr<DialogAreaForwarder> m_ownDialogs;
    // Before the work flow, which holds its events.
    std::unique_ptr<StateQueueLink> m_state;
    clsQueue m_queue;
    WorkFlowForwarder& m_forwarder;
};

// The work flow InitQueue makes: over the window's state and document objects (error 91
// without them), the window as its host, and the dialog area (none: a forwarder of its own
// without a target, so no header is shown).
std::shared_ptr<QueueLink> makeContainerQueue(frmContainer& container, WorkFlowForwarder& forwarder,
                                              QueueDialogs* dialogs = nullptr);
// What the main window's command rows reach: the work flow while there is one; the document
// object, its word-processor object and the loaded dictation's transcription session, the
// state object and its session settings, and the header area's dialog controller while the
// window holds the editor's own.
CommandTargets containerTargets(frmContainer& container);
// Binds the window to the editor's own objects: its command targets, the session settings
// its panels and its command window's offline refusals read (the state object's), and the
// header area of its dialog controller (the current dialog's focus, a dictation's header)
// when the controller is the editor's own.
void joinContainer(frmContainer& container);

}  // namespace editor
