// The server object the client session creates by its identifier. Hosts link RequestBroker
// whole ($<LINK_LIBRARY:WHOLE_ARCHIVE,RequestBroker>) so the class registers.
#include "clsReqServer.h"
#include "platform/com/Factory.h"

namespace ReqServer {
namespace {
const com::Registration server(QStringLiteral("ReqServerV10.clsReqServer"),
                               QStringLiteral("{DBA47806-AB5C-41F4-8CE4-F99FC913D95D}"),
                               [] { return clsReqServer::Create(ClientParts{}); });
}  // namespace
}  // namespace ReqServer
