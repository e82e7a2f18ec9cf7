#pragma once
// The dialog area's side of what the work flow calls (QueueDialogs): the dialog manager's
// flags, confirm warning and switching, and the controller's review grids. The header
// dialog's and header form's members stay for the class that binds the header forms.
#include "clsDialogController.h"
#include "editor/workflow/QueueLinks.h"

namespace dialogarea {

class DialogQueueLink : public editor::QueueDialogs {
public:
    explicit DialogQueueLink(clsDialogController& controller) : m_controller(controller) {}

    void SetCheckingUploadStatus(bool value) override { dialog().setCheckingUploadStatus(value); }
    bool AskWhetherToUpload() const override { return dialog().AskWhetherToUpload(); }
    void SetAskWhetherToUpload(bool value) override { dialog().setAskWhetherToUpload(value); }
    bool AskWhetherToConfirm() const override { return dialog().AskWhetherToConfirm(); }
    void SetAskWhetherToConfirm(bool value) override { dialog().setAskWhetherToConfirm(value); }
    bool WaitingForConfirm() override { return dialog().WaitingForConfirm(); }
    qint32 ShowWaitingForConfirmWarning(const QString& sAction) override { return dialog().ShowWaitingForConfirmWarning(sAction, nullptr); }
    qint32 CurrentDialogType() const override { return dialog().CurrentDialogType(); }
    void ShowHeaderDialog() override { m_controller.ShowDialog(qint32(DIALOG_TYPE::Header), true, QString()); }
    void ResetAfterCloseDoc() override { dialog().ResetAfterCloseDoc(); }
    void SavePendingReasonXML() override { m_controller.SavePendingReasonXML(); }
    void SaveMTReviewXML() override { m_controller.SaveMTReviewXML(); }
    bool MTReviewGridIsEmpty() override { return m_controller.MTReviewGridIsEmpty(); }
    bool QAReviewGridIsEmpty() override { return m_controller.QAReviewGridIsEmpty(); }

private:
    // Error 91 before the controller's Init and after its TearDown.
    clsDialog& dialog() const {
        clsDialog* objDialog = m_controller.Dialog();
        if (!objDialog) throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
        return *objDialog;
    }

    clsDialogController& m_controller;
};

}  // namespace dialogarea
