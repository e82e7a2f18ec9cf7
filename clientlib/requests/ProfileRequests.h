#pragma once
// The user's option profile: fetched with request 214, stored with 215. Both operations
// answer True when nothing was sent (the request server's sense).
#include "ServerRequest.h"

#include "shared/enums/ServletRequests.h"

namespace clientlib {

// Connection values of both classes; the location goes with each request.
class ProfileRequest : public SmallFormRequest {
public:
    void Init(const QString& servletURL, const QString& login, const http::MaskedSecret& password, const QString& sLocationID);

protected:
    using SmallFormRequest::SmallFormRequest;
    // "request=<n>&locationID=…&transcriptionistLogin=…", values encoded.
    QString head(ServletRequest request);

private:
    QString m_sLocationID;
};

class clsGetOptions : public ProfileRequest {
public:
    clsGetOptions() : ProfileRequest(QStringLiteral("clsGetOptions")) {}
    bool GetOptions();
};

class clsSendOptions : public ProfileRequest {
public:
    clsSendOptions() : ProfileRequest(QStringLiteral("clsSendOptions")) {}
    bool SendOptions(const QString& sXML);
};

}  // namespace clientlib
