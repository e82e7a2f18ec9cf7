#pragma once
// What the document object and the work flow ask of the dialog area, forwarded to the
// editor's dialog area while there is one. Without it no dialog is shown (height 0), no
// header waits for confirmation or asks for a new one, and no review grid holds a grade;
// the one question left, the confirm warning, is a real box whose default answer is No.
#include "HeaderAnswers.h"
#include "editor/document/DocumentHost.h"
#include "editor/workflow/QueueLinks.h"

namespace editor {

class DialogAreaLink;

class DialogAreaForwarder : public DialogController, public HeaderAnswers<QueueDialogs> {
public:
    void SetTarget(DialogAreaLink* target) { m_target = target; }
    // A dialog area that goes lets go of the forwarder only while it is the target.
    void ReleaseTarget(const DialogAreaLink* target) {
        if (m_target == target) m_target = nullptr;
    }
    // The dialog area, null without one: the template chooser's arguments, the review dialogs'
    // and header dialog's callers beside the document reach it here.
    DialogAreaLink* Target() const { return m_target; }

    // ---- DialogController
    void InitV10ReviewDisplay() override;
    void InitV9ReviewDisplay() override;
    void ShowDialog(qint32 dialogType, bool enabled, const QString& firstCharacter) override;
    void HideDuringLoad() override;
    void ResetAfterLoad() override;
    qint32 GetCurrentDialogHeight() override;
    void LoadPendingReasonXML(bool bIsNewlySplit) override;
    void LoadMTReviewXML() override;
    void LoadQAReviewXML() override;
    // Both interfaces save the review grids alike.
    void SavePendingReasonXML() override;
    void SaveMTReviewXML() override;
    void SaveQAReviewXML() override;

    // ---- QueueDialogs
    void SetCheckingUploadStatus(bool value) override;
    bool AskWhetherToUpload() const override;
    void SetAskWhetherToUpload(bool value) override;
    bool AskWhetherToConfirm() const override;
    void SetAskWhetherToConfirm(bool value) override;
    bool WaitingForConfirm() override;
    qint32 ShowWaitingForConfirmWarning(const QString& sAction) override;
    qint32 CurrentDialogType() const override;
    void ShowHeaderDialog() override;
    void ResetAfterCloseDoc() override;
    bool MTReviewGridIsEmpty() override;
    bool QAReviewGridIsEmpty() override;

private:
    QueueDialogs* queue() const;
    // The dialog area's header area once the dialog area has its work-flow side.
    HeaderAreaSession* headerArea() const override;
    DialogAreaLink* m_target = nullptr;
    bool m_askWhetherToUpload = false;
    bool m_askWhetherToConfirm = false;
};

}  // namespace editor
