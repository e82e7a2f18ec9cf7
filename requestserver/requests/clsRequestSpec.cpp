/*
 * Resets the main fields of a request specification in one call and creates its generic request
 * list on demand.
 */
#include "clsRequestSpec.h"

namespace ReqServer {

void clsRequestSpec::ReInitialize(std::shared_ptr<clsUtterances> objUtterances,
                                  std::shared_ptr<clsWorkQueue> objWorkQueue, std::optional<ActionList> arrRequests,
                                  std::optional<QString> sLocation, std::optional<bool> bShowProgress) {
    // Generic requests, retry limit, completion action and the discard and graded flags are not
    // touched and carry over.
    m_colUtterances = std::move(objUtterances);
    m_objWorkQueue = std::move(objWorkQueue);
    m_arrActions = std::move(arrRequests);
    m_sLocation = sLocation.value_or(QString());
    // A new object starts with True, so calling this without the argument turns progress off.
    m_bShowProgress = bShowProgress.value_or(false);
}

std::shared_ptr<clsGenericRequests> clsRequestSpec::GenericRequests() {
    trace::ContextScope scope(context());
    if (!m_colGenericRequests) m_colGenericRequests = std::make_shared<clsGenericRequests>();
    return m_colGenericRequests;
}

}  // namespace ReqServer
