/*
 * Builds every wait from two parts: descriptors that wake the thread, and tryAcquire on each
 * object, which alone decides the result. MsgWaitForMultipleObjects resolves the handles, collects
 * the descriptors and then sleeps either in Qt's event loop or in poll. The descriptors are opened
 * before the objects are first looked at, so a change between the look and the sleep still leaves
 * one readable. Change notifications are kernel objects too, whose inotify descriptor serves both
 * as wake source and as state.
 */
#include "platform/win/MultipleWaits.h"

#include "platform/win/Handles.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/win/RuntimeFolder.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <memory>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace win {
namespace {

constexpr uint32_t kNameChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

void drain(int fd) {
    alignas(inotify_event) char buffer[4096];
    // Ends when a read finds nothing left, which needs a non-blocking descriptor; a blocking one
    // would hang here.
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
}

class ChangeNotification : public detail::KernelObject {
public:
    ChangeNotification(int fd, bool subtree) : m_fd(fd), m_subtree(subtree) {}
    ~ChangeNotification() override { ::close(m_fd); }
    bool waitable() const override { return true; }
    int fd() const { return m_fd; }

    bool watch(const QString& folder) {
        const int wd = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), kNameChanges | IN_ONLYDIR);
        if (wd < 0) return false;
        // Events carry only the watch number, so the folder's path is kept to build the paths of
        // new folders below it.
        m_folders.insert(wd, folder);
        return true;
    }
    void watchTree(const QString& folder) {
        watch(folder);
        QDirIterator below(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (below.hasNext()) watch(below.next());
    }

    // Takes the changes that arrived; a folder made below a watched tree is watched too.
    DWORD tryAcquire() override {
        bool changed = false;
        alignas(inotify_event) char buffer[4096];
        // Reads until the queue is empty, so that many changes count as one signal and the next
        // wait starts afresh.
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            changed = true;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                // With watch 1 on "/a", a folder "b" made or moved in there gives "/a/b", watched
                // with what it already holds.
                if (m_subtree && (e->mask & IN_ISDIR) && (e->mask & (IN_CREATE | IN_MOVED_TO)) && e->len > 0)
                    watchTree(m_folders.value(e->wd) + QLatin1Char('/') + QFile::decodeName(e->name));
                // Records vary in length, as len counts the padded name: a 16-byte header with a
                // len of 16 moves on by 32.
                at += ssize_t(sizeof(inotify_event)) + e->len;
            }
        }
        return changed ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    }

private:
    int m_fd;
    bool m_subtree;
    QHash<int, QString> m_folders;
};

// The descriptors that can wake one wait; those opened for it are closed with it.
struct WakeSources {
    std::vector<int> fds;
    std::vector<int> owned;
    int namedObjects = -1;  // drained on every wake: it only says "look again"
    ~WakeSources() {
        for (const int fd : owned) ::close(fd);
    }
    // A descriptor that failed to open comes as -1 and is left out; a borrowed one is listed in
    // fds alone, so the destructor leaves it open.
    void add(int fd, bool own) {
        if (fd < 0) return;
        fds.push_back(fd);
        if (own) owned.push_back(fd);
    }
};

void collectWakeSources(const std::vector<std::shared_ptr<detail::KernelObject>>& objects, const HANDLE* handles,
                        WakeSources& wake) {
    const int objectsWatch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (objectsWatch >= 0 &&
        ::inotify_add_watch(objectsWatch, QFile::encodeName(runtimeSubfolder(QStringLiteral("objects"))).constData(),
                            IN_MODIFY | IN_CLOSE_WRITE) >= 0) {
        wake.add(objectsWatch, true);
        wake.namedObjects = objectsWatch;
    } else if (objectsWatch >= 0) {
        ::close(objectsWatch);
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        // The notification keeps its own descriptor for later waits, so it is only borrowed here.
        if (const auto change = std::dynamic_pointer_cast<ChangeNotification>(objects[i])) {
            wake.add(change->fd(), false);
        } else if (const DWORD pid = GetProcessId(handles[i])) {
            // A pidfd turns readable when its process ends.
            wake.add(int(::syscall(SYS_pidfd_open, pid_t(pid), 0)), true);
        }
    }
}

// The lowest signalled index, or WAIT_TIMEOUT.
DWORD firstSignalled(const std::vector<std::shared_ptr<detail::KernelObject>>& objects) {
    for (size_t i = 0; i < objects.size(); ++i) {
        const DWORD r = objects[i]->tryAcquire();
        // Stops at the first object acquired, so later ones keep their signal. An abandoned mutex
        // at index 2 gives WAIT_ABANDONED + 2.
        if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) return r + DWORD(i);
    }
    return WAIT_TIMEOUT;
}

// Notes whether anything but the wait's own notifiers and timer got an event.
class InputSpy : public QObject {
public:
    QSet<const QObject*> ours;
    bool arrived = false;
    bool eventFilter(QObject* watched, QEvent*) override {
        if (!ours.contains(watched)) arrived = true;
        // Letting the event through means its receiver still handles it before the wait returns.
        return false;
    }
};

DWORD waitInEventLoop(const std::vector<std::shared_ptr<detail::KernelObject>>& objects, const WakeSources& wake,
                      DWORD timeoutMs, QAbstractEventDispatcher& dispatcher) {
    InputSpy spy;
    // Gone when this function returns, before the caller's WakeSources closes the descriptors they
    // watch.
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
    for (const int fd : wake.fds) {
        notifiers.push_back(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read));
        spy.ours.insert(notifiers.back().get());
        // Only this descriptor is drained: reading a change notification's here would swallow the
        // change before tryAcquire sees it.
        if (fd == wake.namedObjects) QObject::connect(notifiers.back().get(), &QSocketNotifier::activated, [fd] { drain(fd); });
    }
    QTimer deadline;
    deadline.setSingleShot(true);
    spy.ours.insert(&deadline);
    bool timedOut = false;
    QObject::connect(&deadline, &QTimer::timeout, [&] { timedOut = true; });
    // QTimer takes an int, so a longer timeout is cut to INT32_MAX milliseconds, about 24.8 days.
    if (timeoutMs != INFINITE) deadline.start(int(std::min<DWORD>(timeoutMs, INT32_MAX)));
    QCoreApplication::instance()->installEventFilter(&spy);
    DWORD result = WAIT_TIMEOUT;
    for (;;) {
        // Objects come before input, and input before the deadline: with two handles, a message
        // alone gives 2, but a signalled first handle gives 0 even if a message came too.
        result = firstSignalled(objects);
        if (result != WAIT_TIMEOUT) break;
        if (spy.arrived) {
            result = WAIT_OBJECT_0 + DWORD(objects.size());
            break;
        }
        if (timedOut) break;
        dispatcher.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
    QCoreApplication::instance()->removeEventFilter(&spy);
    return result;
}

DWORD waitInPoll(const std::vector<std::shared_ptr<detail::KernelObject>>& objects, const WakeSources& wake,
                 DWORD timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    std::vector<pollfd> polled;
    for (const int fd : wake.fds) polled.push_back({fd, POLLIN, 0});
    for (;;) {
        const DWORD result = firstSignalled(objects);
        if (result != WAIT_TIMEOUT) return result;
        int remaining = -1;
        if (timeoutMs != INFINITE) {
            // Worked out anew at each pass, so wakes do not stretch the wait: of 500 ms, a wake at
            // 200 leaves 300.
            remaining = int(std::max<qint64>(0, qint64(timeoutMs) - clock.elapsed()));
            if (remaining == 0) return WAIT_TIMEOUT;
        }
        ::poll(polled.data(), polled.size(), remaining);
        // Drained before the next look: a write that comes after it makes the descriptor readable
        // again, so the next poll returns at once.
        if (wake.namedObjects >= 0) drain(wake.namedObjects);
    }
}

}  // namespace

HANDLE FindFirstChangeNotification(const QString& folder, bool watchSubtree, DWORD) {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        SetLastError(error::FILE_NOT_FOUND);
        return HANDLE(-1);
    }
    // The object owns the descriptor from here on, so the failure return below closes it too.
    auto change = std::make_shared<ChangeNotification>(fd, watchSubtree);
    if (!change->watch(folder)) {
        SetLastError(error::FILE_NOT_FOUND);
        return HANDLE(-1);
    }
    // Adding the top folder a second time yields the same watch number, so its entry is merely
    // overwritten.
    if (watchSubtree) change->watchTree(folder);
    return detail::addHandle(std::move(change));
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, bool waitAll, DWORD timeoutMs, DWORD wakeMask) {
    if (waitAll || count == 0 || !handles) {
        SetLastError(error::INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // Holding the objects for the whole wait keeps them, and their descriptors, alive even if code
    // run by the event loop closes a handle.
    std::vector<std::shared_ptr<detail::KernelObject>> objects;
    for (DWORD i = 0; i < count; ++i) {
        auto object = detail::findHandle(handles[i]);
        if (!object || !object->waitable()) {
            SetLastError(error::INVALID_HANDLE);
            return WAIT_FAILED;
        }
        objects.push_back(std::move(object));
    }
    WakeSources wake;
    collectWakeSources(objects, handles, wake);
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    // An application's event filter sees only events of objects in the main thread, so other
    // threads wait in poll, where just the handles or the timeout end the wait.
    if (wakeMask != 0 && dispatcher && QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        return waitInEventLoop(objects, wake, timeoutMs, *dispatcher);
    return waitInPoll(objects, wake, timeoutMs);
}

}  // namespace win
