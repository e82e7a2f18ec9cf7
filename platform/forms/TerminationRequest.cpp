/*
 * Turns SIGTERM into a call of endSession from the event loop. The handler writes a byte into a
 * pipe, a socket notifier sees the pipe readable, and takeTerminationRequest empties it and ends
 * the session.
 */
#include "TerminationRequest.h"

#include "Form.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace forms {
namespace {

int wakeFds[2] = {-1, -1};

void onTerminationSignal(int) {
    const int saved = errno;
    const char byte = 't';
    [[maybe_unused]] const ssize_t written = ::write(wakeFds[1], &byte, 1);  // a full pipe already wakes
    errno = saved;
}

void takeTerminationRequest() {
    char bytes[64];
    // Reads until the non-blocking pipe is empty, so signals waiting together lead to one
    // endSession.
    while (::read(wakeFds[0], bytes, sizeof bytes) > 0) {
    }
    endSession();
}

}  // namespace

void watchTerminationRequests() {
    static const bool watching = [] {
        // The pipe must be open before the handler is installed, since the handler writes to it.
        if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
        auto* notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { takeTerminationRequest(); });
        struct sigaction action {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        return ::sigaction(SIGTERM, &action, nullptr) == 0;
    }();
    (void)watching;
}

}  // namespace forms
