#include "ListenerLoop.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace devserver {

namespace {

constexpr uint64_t listeningKey = 0, wakeKey = 1;
// Connections taken from the backlog at a time, so a flood of them keeps the others waiting
// no longer than that.
constexpr int acceptsAtOnce = 32;
// What a connection reads ahead of the request it is at, beyond the head's bound: a client
// that sends on without reading its answers is not read from until it takes them.
constexpr size_t readAheadBytes = 64 << 10;

}  // namespace

HttpListener::Loop::Loop(Shared& shared)
    : m_handler(shared.handler), m_workers(shared.workers), m_bounds(shared.bounds), m_tls(shared.tls),
      m_readAhead(std::max(size_t(shared.bounds.head.bytes) + 1, readAheadBytes)), m_handshakers(shared.handshakers.get()),
      m_spoolers(shared.spoolers.get()), m_checkers(shared.checkers.get()), m_shared(shared) {
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_epoll < 0 || m_wake < 0) throw std::runtime_error("the servlet cannot wait on its connections");
    add(m_wake, wakeKey, EPOLLIN);
}

HttpListener::Loop::~Loop() {
    stopWaiting();
    closeAll();
    ::close(m_wake);
    ::close(m_epoll);
}

void HttpListener::Loop::start() {
    // A TLS write to a peer that has gone raises SIGPIPE, which would end the process.
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
    m_listening = m_shared.listening;
    watchListening(true);
    m_running = true;
    m_thread = std::thread([this] { run(); });
}

void HttpListener::Loop::stopWaiting() {
    if (!m_thread.joinable()) return;
    m_running = false;
    wake();
    m_thread.join();
    watchListening(false);
    m_listening = -1;
}

void HttpListener::Loop::closeAll() {
    while (!m_connections.empty()) close(*m_connections.begin()->second);
    std::lock_guard lock(m_doneMutex);
    for (auto& [id, done] : m_done)
        if (const auto* handed = std::get_if<Handed>(&done)) ::close(handed->fd);
    m_done.clear();
}

void HttpListener::Loop::take(int fd, const sockaddr_storage& peer) {
    m_load.fetch_add(1, std::memory_order_relaxed);
    post(0, Handed{fd, peer});
}

void HttpListener::Loop::add(int fd, uint64_t key, uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.u64 = key;
    epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
}

void HttpListener::Loop::wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
}

void HttpListener::Loop::post(uint64_t id, Done done) {
    leave(id, std::move(done));
    wake();
}

void HttpListener::Loop::leave(uint64_t id, Done done) {
    std::lock_guard lock(m_doneMutex);
    m_done.emplace_back(id, std::move(done));
    m_doneWaiting = true;
}

void HttpListener::Loop::postRearmed(uint64_t id, int fd) {
    leave(id, Rearmed{});
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = id;
    // The loop may have let the connection go meanwhile (its peer hung up): then it is
    // watched no more, and the call fails harmlessly.
    epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &event);
}

void HttpListener::Loop::run() {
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

int HttpListener::Loop::waitMs() const {
    constexpr auto sweepTurn = std::chrono::milliseconds(100);
    if (!m_atOnce.empty()) return 0;
    if (m_held.empty()) return int(sweepTurn.count());
    const auto until = std::chrono::ceil<std::chrono::milliseconds>(m_held.begin()->first - Clock::now());
    return int(std::clamp(until, std::chrono::milliseconds(0), sweepTurn).count());
}

void HttpListener::Loop::accept() {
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

void HttpListener::Loop::beginConnection(int fd, const sockaddr_storage& peer) {
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->socket = std::make_shared<Socket>(fd);
    c->id = m_nextId++;
    c->address = listener::addressText(peer, c->port);
    c->since = Clock::now();
    Connection& connection = *c;
    m_connections.emplace(c->id, std::move(c));
    m_load.store(m_connections.size(), std::memory_order_relaxed);
    add(fd, connection.id, 0);
    if (m_tls) connection.stage = Stage::Handshake;
    watch(connection, EPOLLIN);
}

void HttpListener::Loop::watchListening(bool on) {
    if (m_listening < 0 || on == m_watchingListening) return;
    if (on) add(m_listening, listeningKey, EPOLLIN | EPOLLEXCLUSIVE);
    else epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_listening, nullptr);
    m_watchingListening = on;
    m_acceptPaused = !on;
}

void HttpListener::Loop::watch(Connection& c, uint32_t events) {
    if (c.gone || c.watched == events) return;
    epoll_event event{};
    event.events = events;
    event.data.u64 = c.id;
    epoll_ctl(m_epoll, EPOLL_CTL_MOD, c.fd, &event);
    c.watched = events;
}

void HttpListener::Loop::close(Connection& c) {
    ++m_closed;
    epoll_ctl(m_epoll, EPOLL_CTL_DEL, c.fd, nullptr);
    if (c.ssl) SSL_free(c.ssl);
    c.socket.reset();
    m_connections.erase(c.id);
    m_load.store(m_connections.size(), std::memory_order_relaxed);
    if (m_acceptPaused) watchListening(true);
}

void HttpListener::Loop::onEvent(Connection& c, uint32_t events) {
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

void HttpListener::Loop::clearWake() {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = ::read(m_wake, &count, sizeof count);
}

void HttpListener::Loop::takeDone() {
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

}  // namespace devserver
