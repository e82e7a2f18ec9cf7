#pragma once
// frmRequestCertificate: the modal form in which a user whose machine has no client
// certificate for the institution asks for one (name, e-mail address, reason).
#include "platform/forms/Form.h"

namespace QNMTState {

class frmRequestCertificate : public forms::Form {
    Q_OBJECT
public:
    frmRequestCertificate();

    void Init(const QString& sInstitution, const QString& sRealm);
    bool Canceled() const { return m_bCanceled; }

    // What the request sends as the reason: the details when the reason names "other".
    QString Reason() const;

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_QueryUnload(bool& cancel, qint32 unloadMode);
    QString text(const char* name) const;

    bool m_bCanceled = false;
};

}  // namespace QNMTState
