#pragma once
// One port of the servlet: a few threads, each waiting on its share of the connections at once
// (epoll), read heads and bodies as their bytes come and write the answers, so a connection
// that idles or trickles costs a little memory, never a thread. A request that has arrived whole
// is answered by its thread when the handler can answer it at once; any other request that has
// arrived whole (or a head whose body must wait for a login) goes to a worker, or to the port's own few
// password checkers when its login takes the slow hash; a TLS handshake goes to the port's
// own few handshake threads, a step at a time, and a large body's pieces to its spool writers.
// An answer held back waits on its connection, not on a thread.
#include "GrowingThreadPool.h"
#include "HttpMessages.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace devserver {

struct ListenerBounds {
    HeadBounds head;
    std::chrono::milliseconds headTime{2000};  // for a head, from the connection's start or its previous answer
    // A body whose bytes stop coming for this long is cut off, and so is one arriving on
    // average slower than the rate below once it has taken this long.
    std::chrono::milliseconds stallTime{10000};
    qint64 minBodyBytesPerSecond = 16 << 10;
    // A body up to this size is read before the request is looked at further.
    qint64 smallBodyBytes = 16 << 10;
    // Where a body past spoolPieceBytes is written as it comes, rather than held; none keeps it.
    std::string spoolFolder;
    // After a refusal, what the client still sends is read and dropped for this long, or up
    // to this much, so the refusal reaches it before the connection closes; a client that
    // sends on past that costs no more.
    std::chrono::milliseconds lingerTime{2000};
    qint64 lingerBytes = 256 << 10;
};

// What a port answers; head() and answerAtOnce() run on the listener's thread and so must be
// quick, admit() and answer() on a worker.
class HttpHandler {
public:
    struct Verdict {
        std::optional<HttpResponse> refusal;
        qint64 bodyBound = 0;
        bool admitLarger = false;  // a body past the bound waits for admit()
        // Its login takes a slow check (a password not met before): admit() or answer() runs
        // on the port's own few checkers, so a flood of guesses keeps no other request from
        // the workers.
        bool slowCheck = false;
    };

    virtual ~HttpHandler() = default;
    virtual Verdict head(const HttpRequest& head) = 0;
    // For a body past head()'s bound: a refusal, or the larger bound (admitLarger is not looked at).
    virtual Verdict admit(const HttpRequest& head) = 0;
    virtual HttpResponse answer(HttpRequest& request) = 0;
    // The answer made on the listener's thread, for a request that waits on nothing (no lock
    // another holds, no sync of the disk, no planned delay); none leaves the request as it
    // came, for answer() on a worker.
    virtual std::optional<HttpResponse> answerAtOnce(HttpRequest&) { return std::nullopt; }
    // A request refused after its head was read (its body too large, cut off or too slow).
    virtual void refused(const HttpRequest& head, const HttpResponse& refusal) = 0;
};

// A context for serving TLS with the certificate (chain) and key in PEM files; none when
// either cannot be loaded or they do not match.
std::shared_ptr<SSL_CTX> serverTlsContext(const std::string& certificateFile, const std::string& keyFile);

class HttpListener {
public:
    // With `tls`, the connections speak TLS (the context is the caller's and outlives this).
    HttpListener(HttpHandler& handler, GrowingThreadPool& workers, ListenerBounds bounds, SSL_CTX* tls = nullptr);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Listens (port 0: any free one) and answers the bound port; throws when it cannot.
    int listen(const std::string& host, int port, int backlog);
    void start();
    // Closes the port and every connection; answers still being made are dropped.
    void stop();

private:
    struct Shared;
    class Loop;
    std::unique_ptr<Shared> m_shared;
    std::vector<std::unique_ptr<Loop>> m_loops;
};

}  // namespace devserver
