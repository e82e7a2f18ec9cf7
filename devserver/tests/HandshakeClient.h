#pragma once
// A TLS client that makes a full handshake each time (no session is resumed) and hangs up
// without a request, as a handshake flood does.
#include <memory>

typedef struct ssl_ctx_st SSL_CTX;

namespace devserver::testing {

class HandshakeClient {
public:
    HandshakeClient();
    // True when the handshake with the port on loopback completed.
    bool handshakeAndClose(int port) const;

private:
    std::shared_ptr<SSL_CTX> m_context;
};

}  // namespace devserver::testing
