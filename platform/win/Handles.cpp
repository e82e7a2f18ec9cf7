/*
 * Maps handle numbers to shared kernel objects and waits on those objects. Both kinds of wait
 * repeat tryAcquire until it answers something other than WAIT_TIMEOUT: one sleeps between tries,
 * the other runs a nested event loop that wakeWaiters can end early. The table and the set of
 * waiting loops each have a mutex of their own.
 */
#include "platform/win/Handles.h"

#include "platform/win/KernelObjects.h"
#include "platform/win/Timers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QTimer>

namespace win::detail {
namespace {
struct Table {
    QMutex mutex;
    QHash<HANDLE, std::shared_ptr<KernelObject>> objects;
    HANDLE next = 0x100;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

HANDLE addHandle(std::shared_ptr<KernelObject> object) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    const HANDLE handle = t.next;
    // The counter only moves on (0x100, 0x104, …), so a closed handle's number is not handed to
    // the next object.
    t.next += 4;
    t.objects.insert(handle, std::move(object));
    return handle;
}

std::shared_ptr<KernelObject> findHandle(HANDLE handle) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    // The caller gets a share of the object, which thus outlives a removal during its use; an
    // unknown handle gives null.
    return t.objects.value(handle);
}

bool removeHandle(HANDLE handle) {
    // Declared before the lock, since locals are destroyed in reverse order.
    std::shared_ptr<KernelObject> doomed;  // destroyed outside the lock
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    doomed = t.objects.take(handle);
    return doomed != nullptr;
}

namespace {
struct Waiters {
    QMutex mutex;
    QSet<QEventLoop*> loops;
};
Waiters& waiters() {
    static Waiters w;
    return w;
}

// A nested loop that sleeps until a wake, a posted message or the poll that catches a
// change made by another process, so the wait never spins. Time is the timer clock's
// (GetTickCount), which tests move with TimerOverride.
DWORD waitRunningEvents(KernelObject& object, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD result = object.tryAcquire();
        if (result != WAIT_TIMEOUT) return result;
        // Checked after the try, so a timeout of 0 still makes one attempt.
        if (timeoutMs != INFINITE && GetTickCount() - start >= timeoutMs) return WAIT_TIMEOUT;
        QEventLoop loop;
        {
            QMutexLocker lock(&waiters().mutex);
            waiters().loops.insert(&loop);
        }
        // Also bounds the delay when a wake falls between the try and the loop's registration.
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        QMutexLocker lock(&waiters().mutex);
        waiters().loops.remove(&loop);
    }
}
}  // namespace

void wakeWaiters() {
    QMutexLocker lock(&waiters().mutex);
    // Queued, so that a quit sent before exec() has begun still ends the loop; a direct call would
    // be lost.
    for (QEventLoop* loop : std::as_const(waiters().loops)) QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
}

DWORD waitFor(KernelObject& object, DWORD timeoutMs, bool processEvents) {
    if (processEvents && QCoreApplication::instance()) return waitRunningEvents(object, timeoutMs);
    QElapsedTimer clock;
    clock.start();
    unsigned pauseUs = 200;
    for (;;) {
        const DWORD result = object.tryAcquire();
        if (result != WAIT_TIMEOUT) return result;
        if (timeoutMs != INFINITE && clock.elapsed() >= qint64(timeoutMs)) return WAIT_TIMEOUT;
        QThread::usleep(pauseUs);
        // Pauses grow 200, 400, 800, 1600, 3200, then stay at 5000 µs: quick at first, cheap in
        // long waits.
        pauseUs = std::min(pauseUs * 2, 5000u);
    }
}

}  // namespace win::detail
