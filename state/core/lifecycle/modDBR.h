#pragma once
// modDBR: the state program's three request servers by queue, and the one place where it
// obtains request objects: each is made by the server of the named queue. The module
// holds references only; the state object creates the servers and releases them.
#include "requestserver/host/clsReqServer.h"

#include <memory>

namespace QNMTState::modDBR {

// Error -1 "Unexpected DBRQueueType" for a queue other than 0 to 2 (raised to the caller).
void Init(std::shared_ptr<ReqServer::clsReqServer> objServer, DBRQUEUE eQueue);
// Releases the three references (normal, high priority, upload).
void Destroy();
// The stored server (null when none was stored); raises for a queue other than 0 to 2.
std::shared_ptr<ReqServer::clsReqServer> ReqServerObject(DBRQUEUE eQueue);

// Each shows the shared error box on a failure (an unknown queue, a server not bound)
// and then answers null.
std::shared_ptr<ReqServer::clsRequestSpec> NewRequestSpec(DBRQUEUE eQueue);
std::shared_ptr<ReqServer::clsUtterances> NewUtteranceCollection(DBRQUEUE eQueue);
std::shared_ptr<ReqServer::clsUtteranceObject> NewUtteranceObject(DBRQUEUE eQueue);
std::shared_ptr<ReqServer::clsStatusString> NewStatusStringObject(DBRQUEUE eQueue);
std::shared_ptr<ReqServer::clsWorkQueue> NewWorkQueue(DBRQUEUE eQueue);

}  // namespace QNMTState::modDBR
