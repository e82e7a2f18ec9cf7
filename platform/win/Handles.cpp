#include "platform/win/Handles.h"

#include "platform/win/KernelObjects.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QThread>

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
    t.next += 4;
    t.objects.insert(handle, std::move(object));
    return handle;
}

std::shared_ptr<KernelObject> findHandle(HANDLE handle) {
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    return t.objects.value(handle);
}

bool removeHandle(HANDLE handle) {
    std::shared_ptr<KernelObject> doomed;  // destroyed outside the lock
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    doomed = t.objects.take(handle);
    return doomed != nullptr;
}

DWORD waitFor(KernelObject& object, DWORD timeoutMs, bool processEvents) {
    QElapsedTimer clock;
    clock.start();
    unsigned pauseUs = 200;
    for (;;) {
        const DWORD result = object.tryAcquire();
        if (result != WAIT_TIMEOUT) return result;
        if (timeoutMs != INFINITE && clock.elapsed() >= qint64(timeoutMs)) return WAIT_TIMEOUT;
        if (processEvents && QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, int(pauseUs / 1000 + 1));
        QThread::usleep(pauseUs);
        pauseUs = std::min(pauseUs * 2, 5000u);
    }
}

}  // namespace win::detail
