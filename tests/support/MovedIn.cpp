#include "MovedIn.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

namespace testsupport {

QStringList namesMovedInWhile(const QString& folder, const std::function<void()>& step) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Creations watched too: the kernel folds an event into the one before it when the two are
    // alike, and each replace's temporary comes between its move and the next.
    ::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CREATE);
    step();
    QStringList moved;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->mask & IN_MOVED_TO) moved << QString::fromLocal8Bit(event->name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    ::close(watch);
    return moved;
}

}  // namespace testsupport
