#include "ListenerShared.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>

namespace devserver {

namespace {
// Threads that write bodies' pieces to their spools: the disk may stall a write for seconds,
// which no other connection waits for.
constexpr size_t spoolWriters = 4;
}  // namespace

int listener::usableCores() {
    cpu_set_t cores;
    return sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
}

std::string listener::addressText(const sockaddr_storage& address, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    return text;
}

HttpListener::Shared::Shared(HttpHandler& handler, GrowingThreadPool& workers, ListenerBounds bounds, SSL_CTX* tls)
    : handler(handler), workers(workers), bounds(bounds), tls(tls) {
    // A full handshake costs a millisecond or more of the processor, and so does a slow
    // password check: on threads of their own, half the cores the servlet may run on, a
    // flood of them keeps neither the loops nor the workers from the others.
    const size_t half = std::max(2, listener::usableCores() / 2);
    if (tls) handshakers = std::make_unique<GrowingThreadPool>(half, "handshakes");
    checkers = std::make_unique<GrowingThreadPool>(half, "password checks");
    if (!bounds.spoolFolder.empty()) spoolers = std::make_unique<GrowingThreadPool>(spoolWriters, "spool writes");
}

HttpListener::Shared::~Shared() {
    if (listening >= 0) ::close(listening);
}

int HttpListener::Shared::listen(const std::string& host, int port, int backlog) {
    addrinfo hints{}, *found = nullptr;
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return -1;
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // No SO_REUSEPORT: a second servlet on a busy port must fail, not share its requests.
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const bool bound = fd >= 0 && ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, backlog) == 0;
    freeaddrinfo(found);
    if (!bound) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size);
    int localPort = 0;
    listener::addressText(local, localPort);
    listening = fd;
    return localPort;
}

}  // namespace devserver
