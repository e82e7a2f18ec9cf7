#pragma once
// The dialog area's side of what the work flow calls (QueueDialogs): the dialog manager's
// flags, confirm warning and switching, and the controller's review grids. The header
// dialog's and header form's members stay for the class that binds the header forms.
#include "clsDialogController.h"
#include "dialogarea/WorkFlowFaces.h"
#include "platform/prompt/Prompt.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <utility>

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
    // After a warning that stops the action, the keyboard the header took to show it goes back
    // where it was: the header's first field holds it with its text selected, and the next
    // letter would replace the patient's name.
    qint32 ShowWaitingForConfirmWarning(const QString& sAction) override {
        const qint32 answer = dialog().ShowWaitingForConfirmWarning(sAction, nullptr);
        const QPointer<QWidget> before = std::exchange(m_keyboardBeforeHeader, nullptr);
        if (answer != prompt::answer::Yes && before && before->isVisible() && before->isEnabled()) {
            before->activateWindow();
            before->setFocus(Qt::OtherFocusReason);
        }
        return answer;
    }
    qint32 CurrentDialogType() const override { return dialog().CurrentDialogType(); }
    // Shown for the warning that follows.
    void ShowHeaderDialog() override {
        m_keyboardBeforeHeader = QApplication::focusWidget();
        m_controller.ShowDialog(qint32(DIALOG_TYPE::Header), true, QString());
    }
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
    QPointer<QWidget> m_keyboardBeforeHeader;
};

}  // namespace dialogarea
