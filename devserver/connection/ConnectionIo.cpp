/*
 * Reads and writes a connection's bytes through its TLS session when it has one, else straight
 * through its socket. Both ways end in the same few results, so a caller need not know which was
 * used.
 */
#include "Connection.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace devserver::listener {

Socket::~Socket() { ::close(fd); }

Got readSome(Connection& c, char* buffer, size_t size, size_t& n) {
    if (c.ssl) {
        // Holds for the latest read only; set again below when TLS must write before it can read
        // on.
        c.tlsWantsWrite = false;
        const int got = SSL_read(c.ssl, buffer, int(size));
        if (got > 0) {
            n = size_t(got);
            return Got::Some;
        }
        const int error = SSL_get_error(c.ssl, got);
        if (error == SSL_ERROR_WANT_READ) return Got::Nothing;
        if (error == SSL_ERROR_WANT_WRITE) {
            c.tlsWantsWrite = true;
            return Got::Nothing;
        }
        // OpenSSL keeps its errors per thread: one left behind would mislead SSL_get_error on the
        // thread's next connection.
        ERR_clear_error();
        return Got::Ended;
    }
    const ssize_t got = ::recv(c.fd, buffer, size, 0);
    if (got > 0) {
        n = size_t(got);
        return Got::Some;
    }
    // A recv of 0 is the peer's orderly end; errno counts only below 0.
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? Got::Nothing : Got::Ended;
}

qsizetype writeSome(Connection& c, const char* bytes, size_t size) {
    if (c.ssl) {
        const int put = SSL_write(c.ssl, bytes, int(std::min<size_t>(size, 1 << 20)));
        if (put > 0) return put;
        const int error = SSL_get_error(c.ssl, put);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return 0;
        ERR_clear_error();
        return -1;
    }
    // Without MSG_NOSIGNAL a send to a closed peer raises SIGPIPE, which by default ends the
    // process.
    const ssize_t put = ::send(c.fd, bytes, size, MSG_NOSIGNAL);
    if (put >= 0) return put;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

}  // namespace devserver::listener
