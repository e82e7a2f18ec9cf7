/*
 * Keeps the reference to the server in the current context's module storage, so a call reaches the
 * server in whose context it runs.
 */
#include "ServerLink.h"

#include "platform/runtime/Error.h"
#include "shared/trace/Context.h"

namespace ReqServer {
namespace {
struct GlobalServer {
    std::shared_ptr<ServerLink> server;
};
}  // namespace

std::shared_ptr<ServerLink> gobjReqServer() { return trace::current().module<GlobalServer>().server; }
void SetGlobalServer(std::shared_ptr<ServerLink> server) { trace::current().module<GlobalServer>().server = std::move(server); }

ServerLink& RequiredServer() {
    ServerLink* server = trace::current().module<GlobalServer>().server.get();
    if (!server) rt::raise(rt::err::ObjectNotSet);
    // The reference shares no ownership; callers must not keep it beyond SetGlobalServer.
    return *server;
}

}  // namespace ReqServer
