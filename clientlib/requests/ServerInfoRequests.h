#pragma once
// Institution information (request 1), the servlet ping (2) and the server's time (009).
// Each operation answers True when the request was handed to the form.
#include "ServerRequest.h"

namespace clientlib {

class infoRetriever : public OlderFormRequest {
public:
    infoRetriever() : OlderFormRequest(QStringLiteral("infoRetriever")) {}
    void Init(const QString& servletURL, const QString& institutionAlias, const QString& login, const http::MaskedSecret& password);
    bool getWorkAsync();

private:
    QString m_institutionAlias;
};

class servletPinger : public OlderFormRequest {
public:
    servletPinger() : OlderFormRequest(QStringLiteral("servletPinger")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password);
    bool pingServlet();
};

class clsDownloadTime : public SmallFormRequest {
public:
    clsDownloadTime() : SmallFormRequest(QStringLiteral("clsDownloadTime")) {}
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password);
    bool GetTime();
};

}  // namespace clientlib
