#pragma once
// What the work flow (clsQueue) calls of the dialog area: the header and dialog area and the
// session settings. The room implements them (DialogQueueLink, clsSessionSettings); the work
// flow's other neighbours are in editor/workflow/QueueLinks.h.
#include "dialogarea/SessionSettings.h"

#include <QString>
#include <QtGlobal>

namespace editor {

// The header and dialog area of modCaseHeader: the dialog manager (clsDialog), the header
// dialog (clsHeaderDialog), the current header instance (clsHeaderInstance) and the dialog
// controller (clsDialogController).
class QueueDialogs {
public:
    virtual ~QueueDialogs() = default;
    // clsDialog.
    virtual void SetCheckingUploadStatus(bool value) = 0;
    virtual bool AskWhetherToUpload() const = 0;
    virtual void SetAskWhetherToUpload(bool value) = 0;
    virtual bool AskWhetherToConfirm() const = 0;
    virtual void SetAskWhetherToConfirm(bool value) = 0;
    virtual bool WaitingForConfirm() = 0;
    // The box's answer (6 Yes).
    virtual qint32 ShowWaitingForConfirmWarning(const QString& sAction) = 0;
    virtual qint32 CurrentDialogType() const = 0;
    virtual void ShowHeaderDialog() = 0;
    virtual void ResetAfterCloseDoc() = 0;
    // clsHeaderDialog.
    virtual bool NewHeaderRequired() = 0;
    // clsHeaderInstance.
    virtual bool ConfirmEnabled() const = 0;
    virtual bool MTInstructionFieldChanged() const = 0;
    virtual bool ConfirmValues() = 0;
    virtual bool AskForNewHeader(const QString& sAction) = 0;
    virtual QString UploadValuesXML(QString& sRequiredField, QString& sProductivityMessage, bool& bRequiredForUpload,
                                    QString& sPendingNote) = 0;
    virtual void UpdateHeader(const QString& sXML, const QString& sProductivityMessage, const QString& sPendingNote) = 0;
    // IDialogImpl.WaitingForConfirm of the header instance.
    virtual bool HeaderWaitingForConfirm() = 0;
    // clsDialogController.
    virtual void SavePendingReasonXML() = 0;
    virtual void SaveMTReviewXML() = 0;
    virtual bool MTReviewGridIsEmpty() = 0;
    virtual bool QAReviewGridIsEmpty() = 0;
};

// clsSessionSettings beside what the document object reads of it.
class QueueSettings : public SessionSettings {
public:
    virtual bool LimitAltNQueue() const = 0;
    virtual bool WorkingOffline() const = 0;
    virtual bool PromptOnUpload() const = 0;
    virtual qint16 SecondsToWaitForSplit() const = 0;
};

}  // namespace editor
