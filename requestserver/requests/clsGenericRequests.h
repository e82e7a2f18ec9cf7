#pragma once
// The generic requests of one request, in the order added. NextAction is at the same time
// the lookup and the claim: it returns the first request of a type whose flag for the
// asked step is still False, and sets that flag.
#include "clsGenericRequest.h"

namespace ReqServer {

enum class REQUEST_STATE : qint32 {
    NotTransmitted = 0,
    NotCompleted = 1,
    NotRetrieved = 2,
};

class clsGenericRequests : public InServer {
public:
    std::shared_ptr<clsGenericRequest> Add(DBR_REQUEST_TYPE eType);
    qint32 Count() const;
    std::shared_ptr<clsGenericRequest> Item(qint32 position) const;
    std::vector<std::shared_ptr<clsGenericRequest>> NewEnum() const;
    void Remove(qint32 position);
    std::shared_ptr<clsGenericRequest> NextAction(DBR_REQUEST_TYPE eRequestType, REQUEST_STATE eState);
    // The first of the type, unmarked.
    std::shared_ptr<clsGenericRequest> GetFirst(DBR_REQUEST_TYPE eType) const;
    // One trace line per generic request with its first error text.
    void LogErrors(const QString& sContext) const;

private:
    rt::Collection<std::shared_ptr<clsGenericRequest>> m_colRequests;
};

}  // namespace ReqServer
