/*
 * Ties a trace context to the server that owns it by storing in the context a pointer back to
 * itself, which objects made under that server pick up when they are constructed.
 */
#include "ServerContext.h"

namespace ReqServer {
namespace {
struct Self {
    std::weak_ptr<trace::Context> context;
};
}  // namespace

std::shared_ptr<trace::Context> NewServerContext() {
    auto context = std::make_shared<trace::Context>(QStringLiteral("ReqServer"), QStringLiteral("RequestBroker"));
    // Kept as a weak pointer, since a strong one would make the context own itself and never be
    // freed.
    context->module<Self>().context = context;
    return context;
}

std::shared_ptr<trace::Context> CurrentServerContext() { return trace::current().module<Self>().context.lock(); }

InServer::InServer() : m_context(CurrentServerContext()) {}

trace::Context& InServer::context() const { return m_context ? *m_context : trace::current(); }

}  // namespace ReqServer
