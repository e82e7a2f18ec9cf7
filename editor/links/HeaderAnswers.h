#pragma once
// The current header form's answers to the work flow (the header members of QueueDialogs),
// given once for the dialog area's link and for the forwarder that stands in for it: without
// a header area nothing waits for confirmation, nothing is confirmed and no new header is
// asked for.
#include "editor/workflow/QueueLinks.h"

namespace editor {

class HeaderAreaSession;

template <class Dialogs>
class HeaderAnswers : public Dialogs {
public:
    using Dialogs::Dialogs;

    bool NewHeaderRequired() override;
    bool ConfirmEnabled() const override;
    bool MTInstructionFieldChanged() const override;
    bool ConfirmValues() override;
    bool AskForNewHeader(const QString& sAction) override;
    QString UploadValuesXML(QString& sRequiredField, QString& sProductivityMessage, bool& bRequiredForUpload,
                            QString& sPendingNote) override;
    void UpdateHeader(const QString& sXML, const QString& sProductivityMessage, const QString& sPendingNote) override;
    bool HeaderWaitingForConfirm() override;

protected:
    // Null while there is none.
    virtual HeaderAreaSession* headerArea() const = 0;
};

// Its members are defined, for both bases, in DialogAreaLink.cpp.
extern template class HeaderAnswers<QueueDialogs>;

}  // namespace editor
