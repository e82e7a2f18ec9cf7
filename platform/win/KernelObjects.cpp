#include "platform/win/KernelObjects.h"

#include "platform/win/Components.h"
#include "platform/win/Handles.h"
#include "platform/win/LockFile.h"
#include "platform/win/RuntimeFolder.h"

#include <QAtomicInteger>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QThread>

#include <unistd.h>

namespace win {
namespace {

using detail::ExclusiveLock;
using detail::LockFile;

// The state file holds one line: the kind, then for an event "manual signalled", for a
// mutex "owner-pid abandoned-flag".
enum class Kind { Event, Mutex };

QByteArray kindWord(Kind kind) { return kind == Kind::Event ? "event" : "mutex"; }

struct Paths {
    QString lock, state, owner;
};

Paths pathsFor(const QString& name) {
    const QString base = runtimeSubfolder(QStringLiteral("objects")) + QLatin1Char('/') + detail::fileNameFor(name);
    return {base + QStringLiteral(".lock"), base + QStringLiteral(".state"), base + QStringLiteral(".owner")};
}

QString privateName() {
    static QAtomicInteger<quint32> counter;
    return QStringLiteral("~private-%1-%2").arg(getpid()).arg(counter.fetchAndAddRelaxed(1));
}

// One handle's hold on a named object: the shared lock that keeps it alive and the
// state file whose lock guards every change of its state.
class NamedObject : public detail::KernelObject {
public:
    NamedObject(Kind kind, QString name, bool isPrivate)
        : m_kind(kind), m_name(std::move(name)), m_private(isPrivate), m_paths(pathsFor(m_name)),
          m_lock(m_paths.lock), m_state(m_paths.state) {}
    ~NamedObject() override {
        if (m_private) {
            ::unlink(QFile::encodeName(m_paths.lock).constData());
            ::unlink(QFile::encodeName(m_paths.state).constData());
            ::unlink(QFile::encodeName(m_paths.owner).constData());
        }
    }

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    bool waitable() const override { return true; }

    // Joins the object, creating it with the initial state line when nobody holds it.
    // Answers false when the name belongs to an object of the other kind.
    bool join(const QByteArray& initialState, bool mayCreate, bool& existed) {
        if (!m_lock.isOpen() || !m_state.isOpen()) return false;
        ExclusiveLock guard(m_state);
        existed = !m_lock.lockExclusive(false);
        if (!existed) {
            if (!mayCreate) {
                m_lock.unlock();
                return false;
            }
            m_state.writeAll(kindWord(m_kind) + ' ' + initialState);
        } else if (!m_state.readAll().startsWith(kindWord(m_kind))) {
            return false;
        }
        m_lock.lockShared();
        m_joined = true;
        return true;
    }
    bool joined() const { return m_joined; }

    QList<QByteArray> readState() { return m_state.readAll().split(' '); }
    void writeState(const QList<QByteArray>& fields) { m_state.writeAll(fields.join(' ')); }
    LockFile& stateFile() { return m_state; }
    const Paths& paths() const { return m_paths; }

protected:
    Kind m_kind;
    QString m_name;
    bool m_private;
    Paths m_paths;
    LockFile m_lock;
    LockFile m_state;
    bool m_joined = false;
};

class Event : public NamedObject {
public:
    using NamedObject::NamedObject;

    void set(bool signalled) {
        ExclusiveLock guard(m_state);
        auto fields = readState();
        if (fields.size() < 3) return;
        fields[2] = signalled ? "1" : "0";
        writeState(fields);
        if (signalled) detail::wakeWaiters();
    }

    DWORD tryAcquire() override {
        ExclusiveLock guard(m_state);
        auto fields = readState();
        if (fields.size() < 3 || fields[2] != "1") return WAIT_TIMEOUT;
        if (fields[1] == "0") {  // auto reset: the waiter takes the signal
            fields[2] = "0";
            writeState(fields);
        }
        return WAIT_OBJECT_0;
    }
};

// What the threads of this process share of one mutex: ownership is per component of
// a thread (Components.h) and counted, and the owner lock is taken once for the process.
struct MutexOwnership {
    QMutex mutex;
    std::unique_ptr<LockFile> ownerLock;
    Qt::HANDLE ownerThread = nullptr;
    ComponentId ownerComponent = nullptr;
    int count = 0;

    bool ownedByCaller() const {
        return count > 0 && ownerThread == QThread::currentThreadId() && ownerComponent == currentComponent();
    }
};

// Keyed by the owner lock's path: the same name in another runtime folder is another mutex.
MutexOwnership& ownershipOf(const QString& ownerPath) {
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<MutexOwnership>> all;
    QMutexLocker lock(&mutex);
    auto& entry = all[ownerPath];
    if (!entry) entry = std::make_shared<MutexOwnership>();
    return *entry;
}

class Mutex : public NamedObject {
public:
    using NamedObject::NamedObject;

    DWORD tryAcquire() override {
        MutexOwnership& own = ownershipOf(m_paths.owner);
        QMutexLocker lock(&own.mutex);
        if (own.count > 0) {
            if (!own.ownedByCaller()) return WAIT_TIMEOUT;
            ++own.count;
            return WAIT_OBJECT_0;
        }
        if (!own.ownerLock) own.ownerLock = std::make_unique<LockFile>(m_paths.owner);
        if (!own.ownerLock->lockExclusive(false)) return WAIT_TIMEOUT;
        ExclusiveLock guard(m_state);
        auto fields = readState();
        // An owner recorded while nobody holds the owner lock ended without releasing.
        const bool abandoned = fields.size() >= 2 && fields[1] != "0";
        writeState({kindWord(Kind::Mutex), QByteArray::number(getpid())});
        own.ownerThread = QThread::currentThreadId();
        own.ownerComponent = currentComponent();
        own.count = 1;
        return abandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
    }

    bool release() {
        MutexOwnership& own = ownershipOf(m_paths.owner);
        QMutexLocker lock(&own.mutex);
        if (!own.ownedByCaller()) return false;
        if (--own.count == 0) {
            {
                ExclusiveLock guard(m_state);
                writeState({kindWord(Kind::Mutex), "0"});
            }
            own.ownerThread = nullptr;
            own.ownerComponent = nullptr;
            own.ownerLock->unlock();
            detail::wakeWaiters();
        }
        return true;
    }

    // Held by another component of the calling thread: a blocking wait would never end,
    // since only this thread can release it.
    bool heldBesideCaller() {
        MutexOwnership& own = ownershipOf(m_paths.owner);
        QMutexLocker lock(&own.mutex);
        return own.count > 0 && own.ownerThread == QThread::currentThreadId() && !own.ownedByCaller();
    }
};

template <class T>
HANDLE createOrOpen(Kind kind, const QString& name, const QByteArray& initialState, bool mayCreate,
                    bool& existed) {
    const bool isPrivate = name.isEmpty();
    auto object = std::make_shared<T>(kind, isPrivate ? privateName() : name, isPrivate);
    existed = false;
    if (!object->join(initialState, mayCreate, existed)) {
        SetLastError(mayCreate ? error::INVALID_HANDLE : error::FILE_NOT_FOUND);
        return 0;
    }
    SetLastError(existed ? error::ALREADY_EXISTS : error::SUCCESS);
    return detail::addHandle(object);
}

}  // namespace

HANDLE CreateEvent(bool manualReset, bool initialState, const QString& name) {
    bool existed = false;
    return createOrOpen<Event>(Kind::Event, name, QByteArray(manualReset ? "1 " : "0 ") + (initialState ? "1" : "0"),
                               true, existed);
}

HANDLE OpenEvent(DWORD, bool, const QString& name) {
    bool existed = false;
    if (name.isEmpty()) {
        SetLastError(error::INVALID_PARAMETER);
        return 0;
    }
    const HANDLE handle = createOrOpen<Event>(Kind::Event, name, {}, false, existed);
    if (handle) SetLastError(error::SUCCESS);
    return handle;
}

namespace {
std::shared_ptr<Event> eventOf(HANDLE handle) {
    auto event = detail::handleAs<Event>(handle);
    if (!event) SetLastError(error::INVALID_HANDLE);
    return event;
}
}  // namespace

BOOL SetEvent(HANDLE handle) {
    auto event = eventOf(handle);
    if (!event) return FALSE;
    event->set(true);
    return TRUE;
}

BOOL ResetEvent(HANDLE handle) {
    auto event = eventOf(handle);
    if (!event) return FALSE;
    event->set(false);
    return TRUE;
}

BOOL PulseEvent(HANDLE handle) {
    auto event = eventOf(handle);
    if (!event) return FALSE;
    // Waiters poll, so a pulse gives them a short moment to take the signal.
    event->set(true);
    QThread::msleep(20);
    event->set(false);
    return TRUE;
}

HANDLE CreateMutex(bool initialOwner, const QString& name) {
    bool existed = false;
    const HANDLE handle = createOrOpen<Mutex>(Kind::Mutex, name, "0", true, existed);
    if (handle && initialOwner && !existed) {
        detail::handleAs<Mutex>(handle)->tryAcquire();
        SetLastError(error::SUCCESS);
    }
    return handle;
}

HANDLE OpenMutex(DWORD, bool, const QString& name) {
    bool existed = false;
    if (name.isEmpty()) {
        SetLastError(error::INVALID_PARAMETER);
        return 0;
    }
    const HANDLE handle = createOrOpen<Mutex>(Kind::Mutex, name, {}, false, existed);
    if (handle) SetLastError(error::SUCCESS);
    return handle;
}

BOOL ReleaseMutex(HANDLE handle) {
    auto mutex = detail::handleAs<Mutex>(handle);
    if (!mutex) {
        SetLastError(error::INVALID_HANDLE);
        return FALSE;
    }
    if (!mutex->release()) {
        SetLastError(error::NOT_OWNER);
        return FALSE;
    }
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs) {
    auto object = detail::findHandle(handle);
    if (!object || !object->waitable()) {
        SetLastError(error::INVALID_HANDLE);
        return WAIT_FAILED;
    }
    const auto mutex = std::dynamic_pointer_cast<Mutex>(object);
    return detail::waitFor(*object, timeoutMs, mutex && mutex->heldBesideCaller());
}

DWORD WaitProcessingEvents(HANDLE handle, DWORD timeoutMs) {
    auto object = detail::findHandle(handle);
    if (!object || !object->waitable()) {
        SetLastError(error::INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return detail::waitFor(*object, timeoutMs, true);
}

BOOL CloseHandle(HANDLE handle) {
    if (!detail::removeHandle(handle)) {
        SetLastError(error::INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

bool namedObjectExists(const QString& name) {
    return !name.isEmpty() && detail::heldByAnyone(pathsFor(name).lock);
}

}  // namespace win
