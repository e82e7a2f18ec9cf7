/*
 * Couples curl's socket interface to Qt's event loop. Curl names the sockets and the timeout it
 * wants watched, onSocket and onTimer turn them into notifiers and one single-shot timer, and both
 * lead back to act, which lets curl move data and then reports the transfers that ended. The
 * static callbacks find their driver through the pointer registered with curl.
 */
#include "CurlDriver.h"

namespace http::async {
namespace {

// A notifier may be the one whose signal runs now, so it is retired, not deleted.
void retire(std::unique_ptr<QSocketNotifier>& notifier) {
    if (!notifier) return;
    notifier->setEnabled(false);
    // The notifier lives on until the event loop deletes it; the emptied pointer lets onSocket
    // make a new one for the same socket.
    notifier.release()->deleteLater();
}

}  // namespace

CurlDriver::CurlDriver(std::function<void(CURL*, CURLcode)> done) : m_done(std::move(done)) {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlDriver::onSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlDriver::onTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_timer.setSingleShot(true);
    // CURL_SOCKET_TIMEOUT stands for no socket: curl handles what has come due by its own clock.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlDriver::~CurlDriver() {
    m_timer.stop();
    for (auto& [socket, watch] : m_watches) {
        retire(watch.read);
        retire(watch.write);
    }
    curl_multi_cleanup(m_multi);
}

// Curl answers an added handle by asking for a timeout through onTimer, so the transfer starts
// from the event loop, not in here.
void CurlDriver::add(CURL* easy) { curl_multi_add_handle(m_multi, easy); }

void CurlDriver::remove(CURL* easy) { curl_multi_remove_handle(m_multi, easy); }

int CurlDriver::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    auto& d = *static_cast<CurlDriver*>(self);
    if (what == CURL_POLL_REMOVE) {
        d.unwatch(socket);
        return 0;
    }
    // The first call for a socket creates its entry; later ones only switch its notifiers on or
    // off.
    Watch& watch = d.m_watches[socket];
    const auto want = [&](std::unique_ptr<QSocketNotifier>& notifier, QSocketNotifier::Type type, bool on, int flag) {
        if (!on) {
            retire(notifier);
            return;
        }
        if (notifier) return;
        notifier = std::make_unique<QSocketNotifier>(qintptr(socket), type);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [&d, socket, flag] { d.act(socket, flag); });
    };
    want(watch.read, QSocketNotifier::Read, what & CURL_POLL_IN, CURL_CSELECT_IN);
    want(watch.write, QSocketNotifier::Write, what & CURL_POLL_OUT, CURL_CSELECT_OUT);
    return 0;
}

int CurlDriver::onTimer(CURLM*, long ms, void* self) {
    auto& d = *static_cast<CurlDriver*>(self);
    // A negative time means no timeout is wanted; 0 fires on the next pass of the loop.
    if (ms < 0)
        d.m_timer.stop();
    else
        d.m_timer.start(int(ms));
    return 0;
}

void CurlDriver::unwatch(curl_socket_t socket) {
    const auto found = m_watches.find(socket);
    if (found == m_watches.end()) return;
    retire(found->second.read);
    retire(found->second.write);
    m_watches.erase(found);
}

void CurlDriver::act(curl_socket_t socket, int flags) {
    int running = 0;
    curl_multi_socket_action(m_multi, socket, flags, &running);
    // Copied out first, because a message does not outlive the removal of its handle.
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left))
        if (message->msg == CURLMSG_DONE) finished.emplace_back(message->easy_handle, message->data.result);
    // done() runs once curl has returned, so it may remove or add transfers.
    for (const auto& [easy, result] : finished) m_done(easy, result);
}

}  // namespace http::async
