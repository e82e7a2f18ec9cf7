#pragma once
// "Quillon MT - Additional Distribution Preferences": while a finished dictation is
// uploaded, the user may send copies to one of the institution's printers, a fax number
// and an e-mail address; each checked method is one gateway-sender request. A specification
// that does not hold, or a failure while sending, keeps the dialog up for correction.
#include "platform/forms/Form.h"
#include "platform/xml/Dom.h"

namespace ReqServer {
class clsUtteranceObject;
}

namespace QNMTState {

class clsStateMain;

class frmDistribute : public forms::Form {
    Q_OBJECT
public:
    // Without a state object the dialog sends nothing.
    explicit frmDistribute(clsStateMain* state, QWidget* parent = nullptr);

    forms::Control& Frame1;
    forms::Control& Label1;
    forms::Control& chkSpecifyPrinter;
    forms::Control& cbPrinters;
    forms::Control& chkSpecifyFax;
    forms::Control& txtFaxNumber;
    forms::Control& chkSpecifyEmail;
    forms::Control& txtEmail;
    forms::Control& cmdOK;
    forms::Control& cmdCancel;

    // The printer list is InfoResponse/institutionPrinter of the search-list file, or none.
    void Init(const ReqServer::clsUtteranceObject& objUtterance, const xml::Node& objPrintList);
    bool bfnSpecificationsValid();
    void DistributeBasedOnAdhocSpecification();

    void cmdOK_Click();
    void cmdCancel_Click() { hide(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool checked(const forms::Control& box) const;
    void warn(const QString& text);

    clsStateMain* m_state;
    QString m_sUtteranceID;
    xml::Node m_objPrintList;
};

}  // namespace QNMTState
