/*
 * Sheds connections under pressure and enforces the time limits on the ones that remain. The sweep
 * walks the connections once, sorts the overdue ones into two lists by how they are to be ended,
 * and only then closes or refuses them. Stages it does not name, such as Spooling or Answering,
 * have no limit here.
 */
#include "ListenerLoop.h"

#include <malloc.h>

namespace devserver {

bool HttpListener::Loop::shedIdlest() {
    // Only connections that have sent nothing of a request, or whose TLS has not begun, are
    // candidates; the earliest `since` wins.
    Connection* idlest = nullptr;
    for (auto& [id, c] : m_connections)
        if (((c->stage == Stage::Head && c->in.empty()) || (c->stage == Stage::Handshake && !c->ssl)) &&
            (!idlest || c->since < idlest->since))
            idlest = c.get();
    if (idlest) close(*idlest);
    // Only tested for null: the connection itself is already closed.
    return idlest;
}

void HttpListener::Loop::sweep() {
    const auto now = Clock::now();
    std::vector<Connection*> late;
    std::vector<Connection*> slow;
    for (auto& [id, c] : m_connections) {
        switch (c->stage) {
        case Stage::Handshake:
        case Stage::Head:
            // A connection whose handshake step is with a worker is passed over until `handshaken`
            // clears `stepping`.
            if (now - c->since > m_bounds.headTime && !c->stepping) late.push_back(c.get());
            break;
        case Stage::Body: {
            const auto taken = std::chrono::duration_cast<std::chrono::milliseconds>(now - c->since);
            const bool stalled = now - c->progress > m_bounds.stallTime;
            // The average rate counts only after the stall time. With a floor of 1000 bytes a
            // second, 19,999 bytes after 20 s is too slow, 20,000 is not.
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

void HttpListener::Loop::giveBackAfterClosing() {
    constexpr uint64_t worthGivingBack = 256;
    // With 300 closed since the last trim, memory is given back only if at most 75 connections are
    // open.
    if (m_closed - m_closedAtTrim < worthGivingBack || m_connections.size() * 4 > m_closed - m_closedAtTrim) return;
    m_closedAtTrim = m_closed;
    ::malloc_trim(0);
}

}  // namespace devserver
