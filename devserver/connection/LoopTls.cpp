/*
 * Takes a connection through its TLS handshake and builds the context the handshakes use. The loop
 * peeks at the first byte, then hands each handshake step to a worker, which posts the result back
 * by connection id. `handshaken` then starts reading requests, waits for the socket, or closes.
 */
#include "ListenerLoop.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/socket.h>

#include <cerrno>

namespace devserver {

namespace {

constexpr unsigned char tlsHandshakeRecord = 0x16;

}  // namespace

void HttpListener::Loop::handshake(Connection& c) {
    if (!c.ssl) {
        unsigned char first = 0;
        // Peeked, not taken, so that OpenSSL still finds the whole record in the socket.
        const ssize_t got = ::recv(c.fd, &first, 1, MSG_PEEK);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        if (got <= 0) return close(c);
        if (first != tlsHandshakeRecord) {
            c.stage = Stage::Head;
            refuse(c, HttpResponse::text(400, "This port speaks HTTPS only.\n", true), false);
            return;
        }
        c.ssl = SSL_new(m_tls);
        if (!c.ssl) return ERR_clear_error(), close(c);
        SSL_set_fd(c.ssl, c.fd);
        SSL_set_accept_state(c.ssl);
    }
    c.stepping = true;
    // Nothing is watched while the worker holds the SSL object, so the loop starts no second step
    // on it.
    watch(c, 0);
    m_handshakers->enqueue([this, id = c.id, ssl = c.ssl, deadline = c.since + m_bounds.headTime] {
        // Past the head's deadline the sweep closes the connection: no work is spent on it.
        int error = SSL_ERROR_SSL;
        // A step reached too late keeps SSL_ERROR_SSL, which `handshaken` answers by closing.
        if (Clock::now() < deadline) {
            const int result = SSL_do_handshake(ssl);
            error = result == 1 ? SSL_ERROR_NONE : SSL_get_error(ssl, result);
        }
        // Left-over errors would make SSL_get_error misjudge the next connection this thread
        // serves.
        ERR_clear_error();  // the queue is this thread's own
        post(id, Handshaken{error});
    });
}

void HttpListener::Loop::handshaken(Connection& c, int error) {
    c.stepping = false;
    if (error == SSL_ERROR_NONE) {
        c.stage = Stage::Head;
        // Read at once: request bytes may already have come in with the handshake's last ones, and
        // epoll would not report those again.
        readable(c);
    } else if (error == SSL_ERROR_WANT_READ) {
        watch(c, EPOLLIN);
    } else if (error == SSL_ERROR_WANT_WRITE) {
        watch(c, EPOLLOUT);
    } else {
        close(c);
    }
}

std::shared_ptr<SSL_CTX> serverTlsContext(const std::string& certificateFile, const std::string& keyFile) {
    std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    if (!context) return nullptr;
    SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION);
    // An idle connection gives its buffers back; a handshake begun again after it is done
    // would run on the connections' loop.
    SSL_CTX_set_mode(context.get(), SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER | SSL_MODE_RELEASE_BUFFERS);
    SSL_CTX_set_options(context.get(), SSL_OP_NO_RENEGOTIATION);
    // The check after loading catches a key that does not belong to the certificate; any failure
    // yields a null context.
    if (SSL_CTX_use_certificate_chain_file(context.get(), certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context.get(), keyFile.c_str(), SSL_FILETYPE_PEM) != 1 || SSL_CTX_check_private_key(context.get()) != 1) {
        ERR_clear_error();
        return nullptr;
    }
    return context;
}

}  // namespace devserver
