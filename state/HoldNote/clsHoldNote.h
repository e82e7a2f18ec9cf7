#pragma once
// The pending-note object: shows the pending-note dialog for one dictation record and
// reviews a dictation's pending status before an upload. Each object keeps its own dialog.
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/enums/RecordEnums.h"
#include "platform/com/Object.h"
#include "shared/trace/Context.h"

#include <memory>

class frmHoldNote;

class clsHoldNote : public com::Object {
public:
    clsHoldNote();
    ~clsHoldNote();
    clsHoldNote(const clsHoldNote&) = delete;
    clsHoldNote& operator=(const clsHoldNote&) = delete;

    WorkQueueModeType m_WorkQueueMode() const { return m_workQueueMode; }
    void setm_WorkQueueMode(WorkQueueModeType value) { m_workQueueMode = value; }
    bool ReviewPendingStatus(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bIsSplit);
    void LoadHoldNoteForm(WorkQueueModeType e_WorkQueueMode);
    void InitOwnerSelection(const QString& sSearchListFilePath);
    void SetHoldNoteFormOnTop();
    void ShowHoldNoteForm(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bPLMode);

    // The dialog, made on first use.
    frmHoldNote& form();

private:
    void bringForwardAndShow(const QString& source);

    trace::Context m_context;
    WorkQueueModeType m_workQueueMode = WorkQueueModeType::Normal;
    std::unique_ptr<frmHoldNote> m_form;
};
