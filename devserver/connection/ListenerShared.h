#pragma once
// What the loops of a port share: how it answers, its pools and its listening socket.
#include "HttpListener.h"

#include <sys/socket.h>

#include <memory>
#include <string>
#include <vector>

namespace devserver {

namespace listener {
// The cores this process may run on.
int usableCores();
// The address in text, and its port in `port`.
std::string addressText(const sockaddr_storage& address, int& port);
}  // namespace listener

struct HttpListener::Shared {
    Shared(HttpHandler& handler, GrowingThreadPool& workers, ListenerBounds bounds, SSL_CTX* tls);
    ~Shared();

    // Listens (port 0: any free one) and answers the bound port, -1 when it cannot.
    int listen(const std::string& host, int port, int backlog);

    HttpHandler& handler;
    GrowingThreadPool& workers;
    const ListenerBounds bounds;
    SSL_CTX* const tls;
    std::unique_ptr<GrowingThreadPool> handshakers;
    std::unique_ptr<GrowingThreadPool> spoolers;
    std::unique_ptr<GrowingThreadPool> checkers;
    int listening = -1;
    std::vector<HttpListener::Loop*> loops;  // the port's, to hand a connection to the one holding fewest
};

}  // namespace devserver
