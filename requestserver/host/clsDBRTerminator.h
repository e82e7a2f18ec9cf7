#pragma once
// A member-less token the client holds while it shuts a server down: the server lives on
// while any token is held, and the token's creation and release are traced.
#include "requestserver/process/ServerContext.h"

namespace ReqServer {

class clsDBRTerminator : public InServer {
public:
    clsDBRTerminator();
    ~clsDBRTerminator();
    clsDBRTerminator(const clsDBRTerminator&) = delete;
    clsDBRTerminator& operator=(const clsDBRTerminator&) = delete;
};

}  // namespace ReqServer
