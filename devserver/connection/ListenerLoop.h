#pragma once
// A loop of a port: a thread that waits on its share of the connections at once (epoll),
// reads heads and bodies as their bytes come, hands requests to the handler and writes the
// answers. Its parts are defined by job: the turn and the connections' coming and going
// (ListenerLoop.cpp), reading requests (LoopRequests.cpp), writing answers (LoopAnswers.cpp),
// the TLS handshake (LoopTls.cpp) and the sweep of connections past their bounds (LoopSweep.cpp).
#include "Connection.h"
#include "ListenerShared.h"

#include <sys/socket.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace devserver {

class HttpListener::Loop {
public:
    explicit Loop(Shared& shared);
    ~Loop();
    void start();

    // Ends the loop's thread and its watch on the port; its connections stay until closeAll().
    void stopWaiting();
    void closeAll();

    // The connections this loop holds, and those handed to it and not yet taken.
    size_t load() const { return m_load.load(std::memory_order_relaxed); }

    // A connection another loop accepted, taken with this loop's next turn.
    void take(int fd, const sockaddr_storage& peer);

private:
    using Clock = listener::Clock;
    using Connection = listener::Connection;
    using Stage = listener::Stage;
    using Got = listener::Got;
    using Socket = listener::Socket;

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

    void add(int fd, uint64_t key, uint32_t events);
    void wake();

    // Posted by a worker: what it made of a connection's request.
    void post(uint64_t id, Done done);

    // Taken with the loop's next turn, which need not come at once.
    void leave(uint64_t id, Done done);

    // Left before the connection is watched again, so the loop, which takes what was left
    // before it looks at any event, finds it in Head when its next request comes.
    void postRearmed(uint64_t id, int fd);
    void run();

    // Up to the sweep's next turn, or sooner when a held answer is due; not at all while a
    // request waits to be answered at once.
    int waitMs() const;
    void sendHeldDue();
    void accept();
    void beginConnection(int fd, const sockaddr_storage& peer);

    // Each loop of the port watches it, and a connection wakes only one of them (an exclusive
    // watch cannot be changed, only taken away and made again).
    void watchListening(bool on);
    bool shedIdlest();
    void watch(Connection& c, uint32_t events);
    void close(Connection& c);
    void onEvent(Connection& c, uint32_t events);

    // The connection's TLS state is made only when its first bytes come, so a silent
    // connection costs none; bytes that begin no handshake, as a plain request's, are
    // answered in plain text.
    void handshake(Connection& c);
    void handshaken(Connection& c, int error);
    void readable(Connection& c);

    // The peer closed its side or the connection broke.
    void ended(Connection& c);

    // Takes what the buffered bytes hold at the connection's stage; false when it closed.
    bool advance(Connection& c);

    enum class Spill { Kept, Writing, Failed };

    // A body that has grown past a piece goes to the spool, and so does the rest of one that
    // went there once it is whole: a spooler writes it while the connection waits, and
    // takeDone() goes on with the body.
    Spill spill(Connection& c, bool whole);
    static HttpResponse cannotSpool() { return HttpResponse::text(507, "The servlet has no room for the request body.\n", true); }
    static HttpResponse tooLarge() { return HttpResponse::text(413, "The request body is larger than the servlet accepts.\n", true); }

    // Reads the head of `end` bytes and decides on its body; false when the request went on
    // to a worker or was refused (the connection's next step is then not reading).
    bool startRequest(Connection& c, size_t end);
    bool startBody(Connection& c, qint64 bound);

    // The checkers for a request whose login is still to be checked slowly, else the workers.
    GrowingThreadPool& poolFor(const Connection& c) { return c.slowCheck ? *m_checkers : m_workers; }

    // A request whose login is known goes first to the handler's answer at once, after this
    // turn's events, so no connection's event waits for it; one it leaves goes to a worker.
    void dispatch(Connection& c);
    void answerAtOnce();
    static HttpResponse failedToAnswer() { return HttpResponse::text(500, "The servlet failed to answer the request.\n", true); }
    void handToWorker(Connection& c);

    // Answers `refusal` and closes the connection; with `tell`, the handler learns of it.
    bool refuse(Connection& c, HttpResponse refusal, bool tell);
    void send(Connection& c, HttpResponse response);

    // Writes what is waiting; false when the connection closed.
    bool flush(Connection& c);
    // Appends the file answer's next piece to what is left to write; false when it cannot be read.
    static bool readFilePiece(Connection& c);
    void clearWake();
    void takeDone();
    void sweep();

    // When many connections have closed since the last look and few are left, the allocator
    // gives back what they held; it would keep it for connections that may never come again.
    void giveBackAfterClosing();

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
    std::vector<uint64_t> m_atOnceDue;                  // those being answered in this turn
    std::mutex m_doneMutex;
    std::vector<std::pair<uint64_t, Done>> m_done;
    std::atomic<bool> m_doneWaiting = false;  // m_done holds some: looked at without the lock
    std::atomic<size_t> m_load = 0;
    char m_buffer[64 << 10];
};

}  // namespace devserver
