#pragma once
// The certificate login (request 12) and the request for a certificate (13).
#include "ServerRequest.h"

namespace clientlib {

class clsSecureLogin : public OlderFormRequest {
public:
    clsSecureLogin() : OlderFormRequest(QStringLiteral("clsSecureLogin")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password);
    // True when the request was handed to the form.
    bool pingServlet(const QString& sCertificate);

private:
    void doPing(const QString& sCertificate);
};

class clsRequestCert : public SmallFormRequest {
public:
    clsRequestCert() : SmallFormRequest(QStringLiteral("clsRequestCert")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, const QString& sLocationID);
    // True when the request was NOT handed to the form (the request server's sense).
    bool SendRequest(const QString& sCertificate, const QString& sFirstName, const QString& sLastName,
                     const QString& sReason, const QString& sEmailAddress = QString());

private:
    QString m_sLocationID;  // kept, not sent
};

}  // namespace clientlib
