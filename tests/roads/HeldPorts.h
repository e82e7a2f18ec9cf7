#pragma once
// Ports for a road's servlets, each chosen by the kernel and held for the whole road: bound
// (never listening) with SO_REUSEADDR, which the servlet sets too, so the road's servlet can
// listen on it at every run while no other program can bind it, nor take it as a
// connection's own end, in the moments between two runs.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace roads {

class HeldPorts {
public:
    HeldPorts() = default;
    ~HeldPorts() {
        for (const int fd : m_sockets) ::close(fd);
    }
    HeldPorts(const HeldPorts&) = delete;
    HeldPorts& operator=(const HeldPorts&) = delete;

    // A new port of the loopback address, held until this ends; 0 when none could be had.
    int hold() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return 0;
        const int yes = 1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
            ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ::close(fd);
            return 0;
        }
        m_sockets.push_back(fd);
        return ntohs(address.sin_port);
    }

private:
    std::vector<int> m_sockets;
};

}  // namespace roads
