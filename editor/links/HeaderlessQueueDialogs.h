#pragma once
// The header and dialog area as the work flow calls it while the editor runs without the
// dialog controller: no header is shown, so none waits for confirmation or asks for a new
// one, and no review grid holds a grade. The one question left, the confirm warning, is a
// real box whose default answer is No: an upload is never answered yes unseen.
#include "editor/workflow/QueueLinks.h"

namespace editor {

class HeaderlessQueueDialogs : public QueueDialogs {
public:
    void SetCheckingUploadStatus(bool) override {}
    bool AskWhetherToUpload() const override { return m_askWhetherToUpload; }
    void SetAskWhetherToUpload(bool value) override { m_askWhetherToUpload = value; }
    bool AskWhetherToConfirm() const override { return m_askWhetherToConfirm; }
    void SetAskWhetherToConfirm(bool value) override { m_askWhetherToConfirm = value; }
    bool WaitingForConfirm() override { return false; }
    qint32 ShowWaitingForConfirmWarning(const QString& sAction) override;
    qint32 CurrentDialogType() const override { return 0; }
    void ShowHeaderDialog() override {}
    void ResetAfterCloseDoc() override {}
    bool NewHeaderRequired() override { return false; }
    bool ConfirmEnabled() const override { return false; }
    bool MTInstructionFieldChanged() const override { return false; }
    // Nothing is confirmed without a header.
    bool ConfirmValues() override { return false; }
    bool AskForNewHeader(const QString&) override { return false; }
    QString UploadValuesXML(QString&, QString&, bool& bRequiredForUpload, QString&) override {
        bRequiredForUpload = false;
        return {};
    }
    void UpdateHeader(const QString&, const QString&, const QString&) override {}
    bool HeaderWaitingForConfirm() override { return false; }
    void SavePendingReasonXML() override {}
    void SaveMTReviewXML() override {}
    bool MTReviewGridIsEmpty() override { return true; }
    bool QAReviewGridIsEmpty() override { return true; }

private:
    bool m_askWhetherToUpload = false;
    bool m_askWhetherToConfirm = false;
};

}  // namespace editor
