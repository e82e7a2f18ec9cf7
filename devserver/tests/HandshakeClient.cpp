#include "HandshakeClient.h"

#include "HttpCall.h"

#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace devserver::testing {

HandshakeClient::HandshakeClient() : m_context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free) {
    SSL_CTX_set_session_cache_mode(m_context.get(), SSL_SESS_CACHE_OFF);
    SSL_CTX_set_options(m_context.get(), SSL_OP_NO_TICKET);
}

bool HandshakeClient::handshakeAndClose(int port) const {
    const int fd = connectToLoopback(port);
    if (fd < 0) return false;
    const timeval wait{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    SSL* ssl = SSL_new(m_context.get());
    SSL_set_fd(ssl, fd);
    const bool done = SSL_connect(ssl) == 1;
    SSL_free(ssl);
    ::close(fd);
    return done;
}

}  // namespace devserver::testing
