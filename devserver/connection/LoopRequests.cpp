#include "ListenerLoop.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>

namespace devserver {

namespace {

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

// Whether a worker may write the answer itself: one held whole in memory, sent as it is
// (a file's answer is read as the connection takes it, which is the loop's to follow).
bool writtenByWorker(const HttpResponse& response) {
    return response.ending == HttpResponse::Ending::Whole && !response.file && response.holdBack == std::chrono::milliseconds::zero();
}

}  // namespace

void HttpListener::Loop::readable(Connection& c) {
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

void HttpListener::Loop::ended(Connection& c) {
    if (c.stage == Stage::Body) m_handler.refused(c.request, HttpResponse::text(400, "The request body did not arrive whole.\n", true));
    close(c);
}

bool HttpListener::Loop::advance(Connection& c) {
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

auto HttpListener::Loop::spill(Connection& c, bool whole) -> Spill {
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

bool HttpListener::Loop::startRequest(Connection& c, size_t end) {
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

bool HttpListener::Loop::startBody(Connection& c, qint64 bound) {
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

void HttpListener::Loop::dispatch(Connection& c) {
    c.stage = Stage::Answering;
    if (!c.slowCheck) m_atOnce.push_back(c.id);
    else handToWorker(c);
}

void HttpListener::Loop::answerAtOnce() {
    // The requests answered now are the ones due when the turn began: an answer's next
    // request, read as it goes, waits for the next turn's events first.
    m_atOnceDue.swap(m_atOnce);
    for (const uint64_t id : m_atOnceDue) {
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
    m_atOnceDue.clear();  // its room kept for the next turn's
}

void HttpListener::Loop::handToWorker(Connection& c) {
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

}  // namespace devserver
