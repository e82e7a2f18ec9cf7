#include "HttpListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <malloc.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sched.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <variant>

#include <QFile>

namespace devserver {
namespace {

using Clock = std::chrono::steady_clock;

// A file of no name in the folder, owner-only, which goes when its last holder closes it:
// neither a closed connection nor a killed servlet leaves one behind.
std::shared_ptr<QFile> spoolFile(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EOPNOTSUPP) {
        std::string name = folder + "/body.XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) ::unlink(name.c_str());
    }
    if (fd < 0) return nullptr;
    auto file = std::make_shared<QFile>();
    if (!file->open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}

constexpr uint64_t listeningKey = 0, wakeKey = 1;
// Connections taken from the backlog at a time, so a flood of them keeps the others waiting
// no longer than that.
constexpr int acceptsAtOnce = 32;
// What a connection reads ahead of the request it is at, beyond the head's bound: a client
// that sends on without reading its answers is not read from until it takes them.
constexpr size_t readAheadBytes = 64 << 10;
// The part of a file answer held at a time.
constexpr qint64 fileChunkBytes = 256 << 10;
constexpr unsigned char tlsHandshakeRecord = 0x16;
// Threads that write bodies' pieces to their spools: the disk may stall a write for seconds,
// which no other connection waits for.
constexpr size_t spoolWriters = 4;

// A connection's socket, closed when its last holder lets it go: a worker that writes its
// answer straight to it holds it too, so the descriptor is never another's while it writes.
struct Socket {
    explicit Socket(int fd) : fd(fd) {}
    ~Socket() { ::close(fd); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    const int fd;
};

// Whether a worker may write the answer itself: one held whole in memory, sent as it is
// (a file's answer is read as the connection takes it, which is the loop's to follow).
bool writtenByWorker(const HttpResponse& response) {
    return response.ending == HttpResponse::Ending::Whole && !response.file && response.holdBack == std::chrono::milliseconds::zero();
}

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

// The cores this process may run on.
int usableCores() {
    cpu_set_t cores;
    return sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
}


std::string addressText(const sockaddr_storage& address, int& port) {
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

}  // namespace

// What the loops of a port share: how it answers, its pools and its listening socket.
struct HttpListener::Shared {
    Shared(HttpHandler& handler, GrowingThreadPool& workers, ListenerBounds bounds, SSL_CTX* tls)
        : handler(handler), workers(workers), bounds(bounds), tls(tls) {
        // A full handshake costs a millisecond or more of the processor, and so does a slow
        // password check: on threads of their own, half the cores the servlet may run on, a
        // flood of them keeps neither the loops nor the workers from the others.
        const size_t half = std::max(2, usableCores() / 2);
        if (tls) handshakers = std::make_unique<GrowingThreadPool>(half, "handshakes");
        checkers = std::make_unique<GrowingThreadPool>(half, "password checks");
        if (!bounds.spoolFolder.empty()) spoolers = std::make_unique<GrowingThreadPool>(spoolWriters, "spool writes");
    }
    ~Shared() {
        if (listening >= 0) ::close(listening);
    }

    // Listens (port 0: any free one) and answers the bound port, -1 when it cannot.
    int listen(const std::string& host, int port, int backlog) {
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
        addressText(local, localPort);
        listening = fd;
        return localPort;
    }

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

class HttpListener::Loop {
public:
    explicit Loop(Shared& shared)
        : m_handler(shared.handler), m_workers(shared.workers), m_bounds(shared.bounds), m_tls(shared.tls),
          m_readAhead(std::max(size_t(shared.bounds.head.bytes) + 1, readAheadBytes)), m_handshakers(shared.handshakers.get()),
          m_spoolers(shared.spoolers.get()), m_checkers(shared.checkers.get()), m_shared(shared) {
        m_epoll = epoll_create1(EPOLL_CLOEXEC);
        m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (m_epoll < 0 || m_wake < 0) throw std::runtime_error("the servlet cannot wait on its connections");
        add(m_wake, wakeKey, EPOLLIN);
    }

    ~Loop() {
        stopWaiting();
        closeAll();
        ::close(m_wake);
        ::close(m_epoll);
    }

    void start() {
        // A TLS write to a peer that has gone raises SIGPIPE, which would end the process.
        static std::once_flag once;
        std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
        m_listening = m_shared.listening;
        watchListening(true);
        m_running = true;
        m_thread = std::thread([this] { run(); });
    }

    // Ends the loop's thread and its watch on the port; its connections stay until closeAll().
    void stopWaiting() {
        if (!m_thread.joinable()) return;
        m_running = false;
        wake();
        m_thread.join();
        watchListening(false);
        m_listening = -1;
    }

    void closeAll() {
        while (!m_connections.empty()) close(*m_connections.begin()->second);
        std::lock_guard lock(m_doneMutex);
        for (auto& [id, done] : m_done)
            if (const auto* handed = std::get_if<Handed>(&done)) ::close(handed->fd);
        m_done.clear();
    }

    // The connections this loop holds, and those handed to it and not yet taken.
    size_t load() const { return m_load.load(std::memory_order_relaxed); }

    // A connection another loop accepted, taken with this loop's next turn.
    void take(int fd, const sockaddr_storage& peer) {
        m_load.fetch_add(1, std::memory_order_relaxed);
        post(0, Handed{fd, peer});
    }

private:
    // A handshaker's step: 0 when the handshake is done, else what SSL_get_error told.
    struct Handshaken {
        int error = 0;
    };
    // A spooler's write of a body's piece.
    struct Spooled {
        bool written = false;
    };
    // An answer a worker began to write itself: what the socket did not take, and whether the
    // connection closes after it.
    struct Written {
        QByteArray rest;
        bool closeAfter = false;
    };
    // An answer a worker wrote whole on a connection kept open, which it then watched for the
    // next request itself: the loop learns of it with its next turn, not a wake-up of its own.
    struct Rearmed {};
    // A connection accepted by another loop, which held more.
    struct Handed {
        int fd;
        sockaddr_storage peer;
    };
    using Done = std::variant<HttpHandler::Verdict, HttpResponse, Handshaken, Spooled, Written, Rearmed, Handed>;

    void add(int fd, uint64_t key, uint32_t events) {
        epoll_event event{};
        event.events = events;
        event.data.u64 = key;
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
    }

    void wake() {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
    }

    // Posted by a worker: what it made of a connection's request.
    void post(uint64_t id, Done done) {
        leave(id, std::move(done));
        wake();
    }

    // Taken with the loop's next turn, which need not come at once.
    void leave(uint64_t id, Done done) {
        std::lock_guard lock(m_doneMutex);
        m_done.emplace_back(id, std::move(done));
        m_doneWaiting = true;
    }

    // Left before the connection is watched again, so the loop, which takes what was left
    // before it looks at any event, finds it in Head when its next request comes.
    void postRearmed(uint64_t id, int fd) {
        leave(id, Rearmed{});
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = id;
        // The loop may have let the connection go meanwhile (its peer hung up): then it is
        // watched no more, and the call fails harmlessly.
        epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &event);
    }

    void run() {
        // Named, so that what the connections' thread does is told apart from the workers'.
        pthread_setname_np(pthread_self(), "connections");
        epoll_event events[256];
        auto swept = Clock::now();
        while (m_running) {
            const int n = epoll_wait(m_epoll, events, 256, waitMs());
            // The wake is cleared before what was posted is taken: a worker that posts after
            // the take then leaves its wake for the next wait, where cleared after the take it
            // would be lost, and its post would wait for the sweep's turn.
            if (std::any_of(events, events + n, [](const epoll_event& e) { return e.data.u64 == wakeKey; })) clearWake();
            takeDone();
            for (int i = 0; i < n; ++i) {
                const uint64_t key = events[i].data.u64;
                if (key == listeningKey) accept();
                else if (key == wakeKey) continue;
                else if (const auto found = m_connections.find(key); found != m_connections.end()) onEvent(*found->second, events[i].events);
            }
            answerAtOnce();
            sendHeldDue();
            if (Clock::now() - swept >= std::chrono::milliseconds(50)) {
                sweep();
                swept = Clock::now();
            }
        }
    }

    // Up to the sweep's next turn, or sooner when a held answer is due; not at all while a
    // request waits to be answered at once.
    int waitMs() const {
        constexpr auto sweepTurn = std::chrono::milliseconds(100);
        if (!m_atOnce.empty()) return 0;
        if (m_held.empty()) return int(sweepTurn.count());
        const auto until = std::chrono::ceil<std::chrono::milliseconds>(m_held.begin()->first - Clock::now());
        return int(std::clamp(until, std::chrono::milliseconds(0), sweepTurn).count());
    }

    void sendHeldDue() {
        const auto now = Clock::now();
        while (!m_held.empty() && m_held.begin()->first <= now) {
            const uint64_t id = m_held.begin()->second;
            m_held.erase(m_held.begin());
            // A connection closed while held is gone from the map; ids are never used again.
            if (const auto found = m_connections.find(id); found != m_connections.end() && found->second->stage == Stage::Held)
                send(*found->second, std::exchange(found->second->held, HttpResponse()));
        }
    }

    void accept() {
        for (int taken = 0; taken < acceptsAtOnce; ++taken) {
            sockaddr_storage peer{};
            socklen_t size = sizeof peer;
            const int fd = accept4(m_listening, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                // Out of descriptors: the connection idle longest makes room, or the next
                // connection waits in the backlog until the sweep.
                if ((errno == EMFILE || errno == ENFILE) && shedIdlest()) continue;
                if (errno == EMFILE || errno == ENFILE) watchListening(false);
                return;
            }
            int yes = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            // The listening socket wakes the loops in the order they watch it, so the first
            // would gather the connections while the others idle.
            Loop* lightest = this;
            for (Loop* loop : m_shared.loops)
                if (loop->load() < lightest->load()) lightest = loop;
            if (lightest->load() + 1 < load()) lightest->take(fd, peer);
            else beginConnection(fd, peer);
        }
    }

    void beginConnection(int fd, const sockaddr_storage& peer) {
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        c->socket = std::make_shared<Socket>(fd);
        c->id = m_nextId++;
        c->address = addressText(peer, c->port);
        c->since = Clock::now();
        Connection& connection = *c;
        m_connections.emplace(c->id, std::move(c));
        m_load.store(m_connections.size(), std::memory_order_relaxed);
        add(fd, connection.id, 0);
        if (m_tls) connection.stage = Stage::Handshake;
        watch(connection, EPOLLIN);
    }

    // Each loop of the port watches it, and a connection wakes only one of them (an exclusive
    // watch cannot be changed, only taken away and made again).
    void watchListening(bool on) {
        if (m_listening < 0 || on == m_watchingListening) return;
        if (on) add(m_listening, listeningKey, EPOLLIN | EPOLLEXCLUSIVE);
        else epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_listening, nullptr);
        m_watchingListening = on;
        m_acceptPaused = !on;
    }

    bool shedIdlest() {
        Connection* idlest = nullptr;
        for (auto& [id, c] : m_connections)
            if (((c->stage == Stage::Head && c->in.empty()) || (c->stage == Stage::Handshake && !c->ssl)) &&
                (!idlest || c->since < idlest->since))
                idlest = c.get();
        if (idlest) close(*idlest);
        return idlest;
    }

    void watch(Connection& c, uint32_t events) {
        if (c.gone || c.watched == events) return;
        epoll_event event{};
        event.events = events;
        event.data.u64 = c.id;
        epoll_ctl(m_epoll, EPOLL_CTL_MOD, c.fd, &event);
        c.watched = events;
    }

    void close(Connection& c) {
        ++m_closed;
        epoll_ctl(m_epoll, EPOLL_CTL_DEL, c.fd, nullptr);
        if (c.ssl) SSL_free(c.ssl);
        c.socket.reset();
        m_connections.erase(c.id);
        m_load.store(m_connections.size(), std::memory_order_relaxed);
        if (m_acceptPaused) watchListening(true);
    }

    void onEvent(Connection& c, uint32_t events) {
        // A held answer's peer that hangs up needs it no more.
        if (c.stage == Stage::Held) return close(c);
        if (c.stage == Stage::Admitting || c.stage == Stage::Spooling || c.stage == Stage::Answering || c.stepping) {
            // Only a hang-up or an error is reported now; the worker's answer finds it gone.
            epoll_ctl(m_epoll, EPOLL_CTL_DEL, c.fd, nullptr);
            c.gone = true;
            return;
        }
        if (c.stage == Stage::Handshake) return handshake(c);
        if ((events & EPOLLOUT) && !c.out.isEmpty()) {
            if (!flush(c)) return;
        }
        if (events & (EPOLLIN | EPOLLHUP | EPOLLERR) || (c.tlsWantsWrite && (events & EPOLLOUT))) readable(c);
    }

    // The connection's TLS state is made only when its first bytes come, so a silent
    // connection costs none; bytes that begin no handshake, as a plain request's, are
    // answered in plain text.
    void handshake(Connection& c) {
        if (!c.ssl) {
            unsigned char first = 0;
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
        watch(c, 0);
        m_handshakers->enqueue([this, id = c.id, ssl = c.ssl, deadline = c.since + m_bounds.headTime] {
            // Past the head's deadline the sweep closes the connection: no work is spent on it.
            int error = SSL_ERROR_SSL;
            if (Clock::now() < deadline) {
                const int result = SSL_do_handshake(ssl);
                error = result == 1 ? SSL_ERROR_NONE : SSL_get_error(ssl, result);
            }
            ERR_clear_error();  // the queue is this thread's own
            post(id, Handshaken{error});
        });
    }

    void handshaken(Connection& c, int error) {
        c.stepping = false;
        if (error == SSL_ERROR_NONE) {
            c.stage = Stage::Head;
            readable(c);
        } else if (error == SSL_ERROR_WANT_READ) {
            watch(c, EPOLLIN);
        } else if (error == SSL_ERROR_WANT_WRITE) {
            watch(c, EPOLLOUT);
        } else {
            close(c);
        }
    }

    Got readSome(Connection& c, char* buffer, size_t size, size_t& n) {
        if (c.ssl) {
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
            ERR_clear_error();
            return Got::Ended;
        }
        const ssize_t got = ::recv(c.fd, buffer, size, 0);
        if (got > 0) {
            n = size_t(got);
            return Got::Some;
        }
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? Got::Nothing : Got::Ended;
    }

    // Bytes written, 0 when the socket takes none now, -1 when the connection is gone.
    qsizetype writeSome(Connection& c, const char* bytes, size_t size) {
        if (c.ssl) {
            const int put = SSL_write(c.ssl, bytes, int(std::min<size_t>(size, 1 << 20)));
            if (put > 0) return put;
            const int error = SSL_get_error(c.ssl, put);
            if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return 0;
            ERR_clear_error();
            return -1;
        }
        const ssize_t put = ::send(c.fd, bytes, size, MSG_NOSIGNAL);
        if (put >= 0) return put;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    }

    void readable(Connection& c) {
        if (c.stage == Stage::Lingering) {
            for (;;) {
                const ssize_t got = ::recv(c.fd, m_buffer, sizeof m_buffer, 0);
                if (got > 0 && (c.dropped += got) <= m_bounds.lingerBytes) continue;
                if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
                return close(c);
            }
        }
        // A few reads at a time, so one fast sender keeps no other connection waiting.
        for (int reads = 0; reads < 16 && (c.stage == Stage::Head || c.stage == Stage::Body) && c.in.size() < m_readAhead; ++reads) {
            size_t n = 0;
            const Got got = readSome(c, m_buffer, sizeof m_buffer, n);
            if (got == Got::Nothing) break;
            if (got == Got::Ended) return ended(c);
            if (c.stage == Stage::Body && !c.request.chunked && c.in.empty()) {
                const size_t take = std::min(n, size_t(c.request.contentLength - c.request.receivedBytes()));
                c.request.body.append(m_buffer, qsizetype(take));
                c.in.append(m_buffer + take, n - take);
            } else {
                c.in.append(m_buffer, n);
            }
            if (c.stage == Stage::Body) c.progress = Clock::now();
            if (!advance(c)) return;
        }
        if (!advance(c)) return;
        if (c.stage == Stage::Head || c.stage == Stage::Body)
            watch(c, EPOLLIN | (c.out.isEmpty() && !c.tlsWantsWrite ? 0u : uint32_t(EPOLLOUT)));
    }

    // The peer closed its side or the connection broke.
    void ended(Connection& c) {
        if (c.stage == Stage::Body) m_handler.refused(c.request, HttpResponse::text(400, "The request body did not arrive whole.\n", true));
        close(c);
    }

    // Takes what the buffered bytes hold at the connection's stage; false when it closed.
    bool advance(Connection& c) {
        for (;;) {
            if (c.stage == Stage::Head) {
                while (!c.in.empty() && (c.in.front() == '\r' || c.in.front() == '\n')) c.in.erase(0, 1);
                // Answered at once rather than at the head's deadline, so the sender learns it at once.
                if (beginsNoRequestLine(c.in))
                    return refuse(c, HttpResponse::text(400, "The request line is not one the servlet reads.\n", true), false);
                const size_t end = headEnd(c.in);
                if (end == 0) {
                    const bool tooLarge = qsizetype(c.in.size()) > m_bounds.head.bytes ||
                                          std::count(c.in.begin(), c.in.end(), '\n') > m_bounds.head.fields + 1;
                    if (!tooLarge) return true;
                    return refuse(c, HttpResponse::text(431, "The request's head is larger than the servlet accepts.\n", true), false);
                }
                if (!startRequest(c, end)) return false;
                continue;
            }
            if (c.stage != Stage::Body) return true;
            if (c.request.chunked) {
                const ChunkedBody::State state = c.chunks.feed(c.in, c.request.body);
                if (state == ChunkedBody::State::Bad)
                    return refuse(c, HttpResponse::text(400, "The request's chunked body is not well formed.\n", true), true);
                if (c.request.receivedBytes() > c.bound) return refuse(c, tooLarge(), true);
                const Spill spilled = spill(c, state == ChunkedBody::State::Done);
                if (spilled == Spill::Failed) return refuse(c, cannotSpool(), true);
                if (spilled == Spill::Writing || state == ChunkedBody::State::More) return true;
            } else {
                const qint64 missing = c.request.contentLength - c.request.receivedBytes();
                const size_t take = std::min(size_t(missing), c.in.size());
                c.request.body.append(c.in.data(), qsizetype(take));
                c.in.erase(0, take);
                const bool whole = c.request.receivedBytes() == c.request.contentLength;
                const Spill spilled = spill(c, whole);
                if (spilled == Spill::Failed) return refuse(c, cannotSpool(), true);
                if (spilled == Spill::Writing || !whole) return true;
            }
            dispatch(c);
            return true;
        }
    }

    enum class Spill { Kept, Writing, Failed };

    // A body that has grown past a piece goes to the spool, and so does the rest of one that
    // went there once it is whole: a spooler writes it while the connection waits, and
    // takeDone() goes on with the body.
    Spill spill(Connection& c, bool whole) {
        HttpRequest& r = c.request;
        if (m_bounds.spoolFolder.empty() || r.body.isEmpty() || (r.body.size() < spoolPieceBytes && !(whole && r.spool)))
            return Spill::Kept;
        if (!r.spool) r.spool = spoolFile(m_bounds.spoolFolder);
        if (!r.spool) return Spill::Failed;
        r.spooledBytes += r.body.size();
        c.stage = Stage::Spooling;
        c.spoolingLast = whole;
        watch(c, 0);
        m_spoolers->enqueue([this, id = c.id, spool = r.spool, piece = std::exchange(r.body, QByteArray())] {
            post(id, Spooled{spool->write(piece) == piece.size()});
        });
        r.body.reserve(spoolPieceBytes);  // room for the next piece
        return Spill::Writing;
    }

    static HttpResponse cannotSpool() { return HttpResponse::text(507, "The servlet has no room for the request body.\n", true); }

    static HttpResponse tooLarge() { return HttpResponse::text(413, "The request body is larger than the servlet accepts.\n", true); }

    // Reads the head of `end` bytes and decides on its body; false when the request went on
    // to a worker or was refused (the connection's next step is then not reading).
    bool startRequest(Connection& c, size_t end) {
        std::variant<HttpRequest, HttpResponse> parsed = parseHead(std::string_view(c.in).substr(0, end), m_bounds.head);
        c.in.erase(0, end);
        if (auto* refusal = std::get_if<HttpResponse>(&parsed)) return refuse(c, std::move(*refusal), false), false;
        c.request = std::move(std::get<HttpRequest>(parsed));
        c.request.remoteAddress = c.address;
        c.request.remotePort = c.port;
        c.headOnly = c.request.method == "HEAD";
        c.keepAlive = c.request.keepAlive;
        c.chunks = ChunkedBody();
        HttpHandler::Verdict verdict = m_handler.head(c.request);
        c.slowCheck = verdict.slowCheck;
        if (verdict.refusal) {
            verdict.refusal->close = true;
            return refuse(c, std::move(*verdict.refusal), false), false;
        }
        if (!c.request.hasBody()) return dispatch(c), false;
        const bool fits = c.request.chunked ? !verdict.admitLarger : c.request.contentLength <= verdict.bodyBound;
        if (fits) return startBody(c, verdict.bodyBound);
        if (!verdict.admitLarger) return refuse(c, tooLarge(), true), false;
        c.stage = Stage::Admitting;
        watch(c, 0);
        poolFor(c).enqueue([this, id = c.id, head = c.request] {
            HttpHandler::Verdict admitted;
            try {
                admitted = m_handler.admit(head);
            } catch (const std::exception&) {
                admitted.refusal = HttpResponse::text(500, "The servlet failed to look at the request.\n", true);
            }
            post(id, std::move(admitted));
        });
        return false;
    }

    bool startBody(Connection& c, qint64 bound) {
        c.stage = Stage::Body;
        c.bound = bound;
        c.since = c.progress = Clock::now();
        // Room for a large body is taken as it comes, not all at once for what a client announces.
        if (!c.request.chunked) c.request.body.reserve(qsizetype(std::min<qint64>(c.request.contentLength, spoolPieceBytes)));
        if (c.request.expectsContinue && c.in.empty()) {
            c.out += "HTTP/1.1 100 Continue\r\n\r\n";
            return flush(c);
        }
        return true;
    }

    // The checkers for a request whose login is still to be checked slowly, else the workers.
    GrowingThreadPool& poolFor(const Connection& c) { return c.slowCheck ? *m_checkers : m_workers; }

    // A request whose login is known goes first to the handler's answer at once, after this
    // turn's events, so no connection's event waits for it; one it leaves goes to a worker.
    void dispatch(Connection& c) {
        c.stage = Stage::Answering;
        if (!c.slowCheck) m_atOnce.push_back(c.id);
        else handToWorker(c);
    }

    void answerAtOnce() {
        std::vector<uint64_t> due;
        due.swap(m_atOnce);
        for (const uint64_t id : due) {
            const auto found = m_connections.find(id);
            if (found == m_connections.end() || found->second->stage != Stage::Answering) continue;
            Connection& c = *found->second;
            std::optional<HttpResponse> response;
            try {
                response = m_handler.answerAtOnce(c.request);
            } catch (const std::exception&) {
                response = failedToAnswer();
            }
            if (!response) {
                handToWorker(c);
                continue;
            }
            c.request = HttpRequest();
            send(c, std::move(*response));
        }
    }

    static HttpResponse failedToAnswer() { return HttpResponse::text(500, "The servlet failed to answer the request.\n", true); }

    void handToWorker(Connection& c) {
        watch(c, 0);
        // A plain connection with nothing left to send gets its answer from the worker, which
        // writes what the socket takes at once: the client need not wait for this loop's turn.
        std::shared_ptr<Socket> direct = !c.ssl && c.out.isEmpty() ? c.socket : nullptr;
        if (!c.ssl)
            c.request.clientHungUp = [socket = c.socket] {
                char next;
                return ::recv(socket->fd, &next, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
            };
        // With nothing of a next request read yet, a worker that wrote its answer whole watches
        // the connection again itself.
        const bool mayRearm = c.in.empty();
        poolFor(c).enqueue([this, id = c.id, request = std::move(c.request), direct = std::move(direct), keepAlive = c.keepAlive,
                            headOnly = c.headOnly, mayRearm]() mutable {
            HttpResponse response;
            try {
                response = m_handler.answer(request);
            } catch (const std::exception&) {
                response = failedToAnswer();
            }
            if (!direct || !writtenByWorker(response)) return post(id, std::move(response));
            Written written{response.serialized(keepAlive, headOnly), response.close || !keepAlive};
            qsizetype sent = 0;
            while (sent < written.rest.size()) {
                const ssize_t put = ::send(direct->fd, written.rest.constData() + sent, size_t(written.rest.size() - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (put <= 0) break;  // the loop goes on with the rest, or finds the connection gone
                sent += put;
            }
            if (sent == written.rest.size() && !written.closeAfter && mayRearm) return postRearmed(id, direct->fd);
            written.rest.remove(0, sent);
            post(id, std::move(written));
        });
        c.request = HttpRequest();
    }

    // Answers `refusal` and closes the connection; with `tell`, the handler learns of it.
    bool refuse(Connection& c, HttpResponse refusal, bool tell) {
        if (tell) m_handler.refused(c.request, refusal);
        refusal.close = true;
        send(c, std::move(refusal));
        return false;
    }

    void send(Connection& c, HttpResponse response) {
        if (response.ending == HttpResponse::Ending::Drop) return close(c);
        if (response.holdBack > std::chrono::milliseconds::zero()) {
            c.stage = Stage::Held;
            watch(c, 0);
            m_held.emplace(Clock::now() + std::exchange(response.holdBack, {}), c.id);
            c.held = std::move(response);
            return;
        }
        c.out += response.serialized(c.keepAlive, c.headOnly);
        if (response.file && !c.headOnly) {
            c.file = response.file;
            c.fileLeft = response.ending == HttpResponse::Ending::HalfBody ? response.fileBytes / 2 : response.fileBytes;
        }
        c.closeAfter = response.close || !c.keepAlive || response.ending == HttpResponse::Ending::HalfBody;
        c.stage = Stage::Writing;
        c.progress = Clock::now();
        flush(c);
    }

    // Writes what is waiting; false when the connection closed.
    bool flush(Connection& c) {
        for (;;) {
            while (c.sent < c.out.size()) {
                const qsizetype put = writeSome(c, c.out.constData() + c.sent, size_t(c.out.size() - c.sent));
                if (put < 0) return close(c), false;
                if (put == 0) {
                    watch(c, c.stage == Stage::Writing ? uint32_t(EPOLLOUT) : uint32_t(EPOLLIN | EPOLLOUT));
                    return true;
                }
                c.sent += put;
                c.progress = Clock::now();
            }
            c.sent = 0;
            if (c.fileLeft == 0) break;
            // The answer's length is told already: a file that cannot be read on ends the connection.
            c.out.resize(qsizetype(std::min(c.fileLeft, fileChunkBytes)));
            const qint64 got = c.file->read(c.out.data(), c.out.size());
            if (got <= 0) return close(c), false;
            c.out.resize(qsizetype(got));
            c.fileLeft -= got;
        }
        c.out.clear();
        c.file.reset();
        if (c.stage != Stage::Writing) {
            watch(c, EPOLLIN);
            return true;
        }
        if (c.closeAfter) {
            // The client may still be sending what was refused: it is read and dropped for a
            // while, as closing with unread bytes would reset the connection before the
            // client reads the answer.
            if (c.ssl) SSL_shutdown(c.ssl);
            ::shutdown(c.fd, SHUT_WR);
            c.stage = Stage::Lingering;
            c.since = Clock::now();
            c.in.clear();
            watch(c, EPOLLIN);
            return true;
        }
        c.stage = Stage::Head;
        c.since = Clock::now();
        c.request = HttpRequest();
        // The next request may have come with this one, or lie in the TLS layer already.
        const uint64_t id = c.id;
        readable(c);
        return m_connections.count(id) > 0;
    }

    void clearWake() {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t n = ::read(m_wake, &count, sizeof count);
    }

    void takeDone() {
        if (!m_doneWaiting.load(std::memory_order_acquire)) return;
        std::vector<std::pair<uint64_t, Done>> done;
        {
            std::lock_guard lock(m_doneMutex);
            done.swap(m_done);
            m_doneWaiting = false;
        }
        for (auto& [id, result] : done) {
            if (const auto* handed = std::get_if<Handed>(&result)) {
                beginConnection(handed->fd, handed->peer);
                continue;
            }
            const auto found = m_connections.find(id);
            if (found == m_connections.end()) continue;
            Connection& c = *found->second;
            if (c.gone) {
                if (c.stage == Stage::Admitting || c.stage == Stage::Spooling)
                    m_handler.refused(c.request, HttpResponse::text(400, "The request body did not arrive whole.\n", true));
                close(c);
                continue;
            }
            if (auto* response = std::get_if<HttpResponse>(&result)) {
                send(c, std::move(*response));
                continue;
            }
            if (auto* step = std::get_if<Handshaken>(&result)) {
                handshaken(c, step->error);
                continue;
            }
            if (std::holds_alternative<Rearmed>(result)) {
                c.watched = EPOLLIN;
                c.stage = Stage::Head;
                c.since = Clock::now();
                continue;
            }
            if (auto* written = std::get_if<Written>(&result)) {
                c.out = std::move(written->rest);
                c.sent = 0;
                c.closeAfter = written->closeAfter;
                c.stage = Stage::Writing;
                c.progress = Clock::now();
                flush(c);
                continue;
            }
            if (auto* spooled = std::get_if<Spooled>(&result)) {
                c.stage = Stage::Body;
                c.progress = Clock::now();
                if (!spooled->written) refuse(c, cannotSpool(), true);
                else if (c.spoolingLast) dispatch(c);
                else readable(c);
                continue;
            }
            auto& verdict = std::get<HttpHandler::Verdict>(result);
            c.slowCheck = false;  // admit() checked the login
            if (verdict.refusal) refuse(c, std::move(*verdict.refusal), false);
            else if (!c.request.chunked && c.request.contentLength > verdict.bodyBound) refuse(c, tooLarge(), true);
            else if (startBody(c, verdict.bodyBound)) readable(c);
        }
    }

    void sweep() {
        const auto now = Clock::now();
        std::vector<Connection*> late;
        std::vector<Connection*> slow;
        for (auto& [id, c] : m_connections) {
            switch (c->stage) {
            case Stage::Handshake:
            case Stage::Head:
                if (now - c->since > m_bounds.headTime && !c->stepping) late.push_back(c.get());
                break;
            case Stage::Body: {
                const auto taken = std::chrono::duration_cast<std::chrono::milliseconds>(now - c->since);
                const bool stalled = now - c->progress > m_bounds.stallTime;
                const bool crawling = taken > m_bounds.stallTime &&
                                      c->request.receivedBytes() * 1000 < m_bounds.minBodyBytesPerSecond * taken.count();
                if (stalled || crawling) slow.push_back(c.get());
                break;
            }
            case Stage::Writing:
                if (now - c->progress > m_bounds.stallTime) late.push_back(c.get());
                break;
            case Stage::Lingering:
                if (now - c->since > m_bounds.lingerTime) late.push_back(c.get());
                break;
            default: break;
            }
        }
        for (Connection* c : late) {
            // A head begun is told why it is not answered; an idle connection just closes.
            if (c->stage == Stage::Head && !c->in.empty())
                refuse(*c, HttpResponse::text(408, "The request's head did not arrive in time.\n", true), false);
            else
                close(*c);
        }
        for (Connection* c : slow)
            refuse(*c, HttpResponse::text(408, "The request body stopped coming for " + QByteArray::number(qint64(m_bounds.stallTime.count()) / 1000.0) +
                                                   " s, or came slower than " + QByteArray::number(m_bounds.minBodyBytesPerSecond) +
                                                   " bytes a second.\n", true),
                   true);
        if (m_acceptPaused) watchListening(true);
        giveBackAfterClosing();
    }

    // When many connections have closed since the last look and few are left, the allocator
    // gives back what they held; it would keep it for connections that may never come again.
    void giveBackAfterClosing() {
        constexpr uint64_t worthGivingBack = 256;
        if (m_closed - m_closedAtTrim < worthGivingBack || m_connections.size() * 4 > m_closed - m_closedAtTrim) return;
        m_closedAtTrim = m_closed;
        ::malloc_trim(0);
    }

    HttpHandler& m_handler;
    GrowingThreadPool& m_workers;
    const ListenerBounds& m_bounds;
    SSL_CTX* const m_tls;
    const size_t m_readAhead;
    GrowingThreadPool* const m_handshakers;
    GrowingThreadPool* const m_spoolers;
    GrowingThreadPool* const m_checkers;
    Shared& m_shared;
    bool m_watchingListening = false;
    uint64_t m_closed = 0;
    uint64_t m_closedAtTrim = 0;
    int m_epoll = -1;
    int m_wake = -1;
    int m_listening = -1;
    bool m_acceptPaused = false;
    std::atomic<bool> m_running = false;
    std::thread m_thread;
    uint64_t m_nextId = 2;
    std::unordered_map<uint64_t, std::unique_ptr<Connection>> m_connections;
    std::multimap<Clock::time_point, uint64_t> m_held;  // connections whose answer is held back, by its time
    std::vector<uint64_t> m_atOnce;                     // connections whose request is to be answered at once
    std::mutex m_doneMutex;
    std::vector<std::pair<uint64_t, Done>> m_done;
    std::atomic<bool> m_doneWaiting = false;  // m_done holds some: looked at without the lock
    std::atomic<size_t> m_load = 0;
    char m_buffer[64 << 10];
};

std::shared_ptr<SSL_CTX> serverTlsContext(const std::string& certificateFile, const std::string& keyFile) {
    std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    if (!context) return nullptr;
    SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION);
    // An idle connection gives its buffers back; a handshake begun again after it is done
    // would run on the connections' loop.
    SSL_CTX_set_mode(context.get(), SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER | SSL_MODE_RELEASE_BUFFERS);
    SSL_CTX_set_options(context.get(), SSL_OP_NO_RENEGOTIATION);
    if (SSL_CTX_use_certificate_chain_file(context.get(), certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context.get(), keyFile.c_str(), SSL_FILETYPE_PEM) != 1 || SSL_CTX_check_private_key(context.get()) != 1) {
        ERR_clear_error();
        return nullptr;
    }
    return context;
}

HttpListener::HttpListener(HttpHandler& handler, GrowingThreadPool& workers, ListenerBounds bounds, SSL_CTX* tls)
    : m_shared(std::make_unique<Shared>(handler, workers, bounds, tls)) {
    // A loop for each core the servlet may run on, up to eight: a loop that the system keeps
    // from its core for a moment then delays only its own share of the connections.
    for (int i = 0; i < std::clamp(usableCores(), 1, 8); ++i) {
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
