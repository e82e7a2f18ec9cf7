#include "HttpListener.h"

#include "ListenerLoop.h"

#include <unistd.h>

#include <algorithm>

namespace devserver {

HttpListener::HttpListener(HttpHandler& handler, GrowingThreadPool& workers, ListenerBounds bounds, SSL_CTX* tls)
    : m_shared(std::make_unique<Shared>(handler, workers, bounds, tls)) {
    // A loop for each core the servlet may run on, up to eight: a loop that the system keeps
    // from its core for a moment then delays only its own share of the connections.
    for (int i = 0; i < std::clamp(listener::usableCores(), 1, 8); ++i) {
        m_loops.push_back(std::make_unique<Loop>(*m_shared));
        m_shared->loops.push_back(m_loops.back().get());
    }
}

HttpListener::~HttpListener() { stop(); }

int HttpListener::listen(const std::string& host, int port, int backlog) { return m_shared->listen(host, port, backlog); }

void HttpListener::start() {
    for (const auto& loop : m_loops) loop->start();
}

void HttpListener::stop() {
    for (const auto& loop : m_loops) loop->stopWaiting();
    // The port is free at once for a servlet started again, while the answers still being
    // made end.
    if (m_shared->listening >= 0) ::close(std::exchange(m_shared->listening, -1));
    for (GrowingThreadPool* pool : {m_shared->handshakers.get(), m_shared->spoolers.get(), m_shared->checkers.get()})
        if (pool) pool->shutdown();
    for (const auto& loop : m_loops) loop->closeAll();
}

}  // namespace devserver
