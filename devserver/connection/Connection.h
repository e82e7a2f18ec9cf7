#pragma once
// A connection as a port's loop holds it: its socket, the stage it is at, the bytes read ahead
// and the answer being written; and the reads and writes that go through TLS or not.
#include "HttpMessages.h"

#include <QByteArray>
#include <QFile>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

typedef struct ssl_st SSL;

namespace devserver::listener {

using Clock = std::chrono::steady_clock;

// A connection's socket, closed when its last holder lets it go: a worker that writes its
// answer straight to it holds it too, so the descriptor is never another's while it writes.
struct Socket {
    explicit Socket(int fd) : fd(fd) {}
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    const int fd;
};

// Spooling: a piece of the body is being written to its spool, and no more is read until it
// is. Held: an answer waits for its hold-back to pass before it is sent.
enum class Stage { Handshake, Head, Admitting, Body, Spooling, Answering, Held, Writing, Lingering };

struct Connection {
    int fd = -1;
    std::shared_ptr<Socket> socket;  // holds fd
    uint64_t id = 0;
    SSL* ssl = nullptr;
    std::string address;
    int port = 0;
    Stage stage = Stage::Head;
    Clock::time_point since;     // the stage's start: of the connection, an answer's end, a body's start
    Clock::time_point progress;  // the latest byte of a body read or of an answer written
    std::string in;              // bytes read and not yet taken
    HttpRequest request;
    bool headOnly = false;       // a HEAD request: the answer's fields without its body
    bool keepAlive = true;
    qint64 bound = 0;
    ChunkedBody chunks;
    QByteArray out;
    qsizetype sent = 0;
    bool closeAfter = false;
    std::shared_ptr<QFile> file;  // the rest of a file answer, after `out`
    HttpResponse held;            // an answer held back, until its time
    qint64 fileLeft = 0;
    bool tlsWantsWrite = false;  // a TLS read waits for the socket to take bytes
    bool stepping = false;       // a handshaker has the TLS handshake
    bool gone = false;           // the peer went while a worker or a handshaker had the connection
    uint32_t watched = 0;
    qint64 dropped = 0;          // bytes read and dropped after a refusal
    bool spoolingLast = false;   // the piece being spooled ends the body
    bool slowCheck = false;      // the request's login is still to be checked slowly
};

enum class Got { Some, Nothing, Ended };

// Reads what the connection has, up to `size` bytes, counted in `n`.
Got readSome(Connection& c, char* buffer, size_t size, size_t& n);
// Bytes written, 0 when the socket takes none now, -1 when the connection is gone.
qsizetype writeSome(Connection& c, const char* bytes, size_t size);

}  // namespace devserver::listener
