#include "ListenerLoop.h"

#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/socket.h>

#include <algorithm>

namespace devserver {

namespace {

// The part of a file answer read at a time.
constexpr qint64 fileChunkBytes = 256 << 10;
// A file's next piece is read once less than this is left to write, and joins it: a small
// file's answer, its head and its body, goes in one write, one segment the client wakes for.
constexpr qsizetype fileTopUpBytes = 64 << 10;

}  // namespace

bool HttpListener::Loop::readFilePiece(Connection& c) {
    c.out.remove(0, std::exchange(c.sent, 0));
    const qsizetype kept = c.out.size();
    c.out.resize(kept + qsizetype(std::min(c.fileLeft, fileChunkBytes)));
    // The answer's length is told already: a file that cannot be read on ends the connection.
    const qint64 got = c.file->read(c.out.data() + kept, c.out.size() - kept);
    if (got <= 0) return false;
    c.out.resize(kept + qsizetype(got));
    c.fileLeft -= got;
    return true;
}

void HttpListener::Loop::sendHeldDue() {
    const auto now = Clock::now();
    while (!m_held.empty() && m_held.begin()->first <= now) {
        const uint64_t id = m_held.begin()->second;
        m_held.erase(m_held.begin());
        // A connection closed while held is gone from the map; ids are never used again.
        if (const auto found = m_connections.find(id); found != m_connections.end() && found->second->stage == Stage::Held)
            send(*found->second, std::exchange(found->second->held, HttpResponse()));
    }
}

bool HttpListener::Loop::refuse(Connection& c, HttpResponse refusal, bool tell) {
    if (tell) m_handler.refused(c.request, refusal);
    refusal.close = true;
    send(c, std::move(refusal));
    return false;
}

void HttpListener::Loop::send(Connection& c, HttpResponse response) {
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

bool HttpListener::Loop::flush(Connection& c) {
    for (;;) {
        if (c.fileLeft > 0 && c.out.size() - c.sent < fileTopUpBytes && !readFilePiece(c)) return close(c), false;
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
        if (c.fileLeft == 0) break;
    }
    c.sent = 0;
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

}  // namespace devserver
