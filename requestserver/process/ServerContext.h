#pragma once
// Each request server owns one trace context, its stand-in for a process of its own. The
// objects a server makes (specifications, records, generic requests) keep that context and
// make it current at their entry points, so a call from the client traces as the server.
#include "shared/trace/Context.h"

#include <memory>

namespace ReqServer {

// A new server's context: project "ReqServer", executable "RequestBroker".
std::shared_ptr<trace::Context> NewServerContext();

// The server whose context is current, or none outside every server.
std::shared_ptr<trace::Context> CurrentServerContext();

// Base of every object a server makes: it belongs to the server current at its creation.
class InServer {
public:
    // The owning server's context; the current one for an object made outside every server.
    trace::Context& context() const;

protected:
    InServer();
    ~InServer() = default;
    InServer(const InServer&) = default;
    InServer& operator=(const InServer&) = default;

private:
    std::shared_ptr<trace::Context> m_context;
};

}  // namespace ReqServer
