/*
 * Gives objects that live in this process ids and handles that behave like those of processes.
 * Each instance has an entry file that its host keeps locked while it runs; a handle opens that
 * file for itself and tests the lock, so another process can learn of the end without asking the
 * host. The end is recorded first and the lock given up after it. A registry inside the host leads
 * from an id back to the live instance, which only termination needs.
 */
#include "platform/win/HostedInstances.h"

#include "platform/win/Handles.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/LockFile.h"
#include "platform/win/Processes.h"
#include "platform/win/RuntimeFolder.h"

#include <QFile>
#include <QHash>
#include <QMutex>

namespace win {
namespace detail {

struct HostedEntry {
    DWORD id = 0;
    QByteArray exe;
    LockFile file;
    bool ended = false;
    std::function<void(UINT)> onTerminate;
};

namespace {

QString folder() { return runtimeSubfolder(QStringLiteral("hosted")); }
QString entryPath(DWORD id) { return folder() + QStringLiteral("/%1.proc").arg(id); }

DWORD allocateId() {
    LockFile counter(folder() + QStringLiteral("/next-id"));
    // Held from the read to the write of the counter, or two processes could draw the same id.
    ExclusiveLock guard(counter);
    DWORD next = counter.readAll().trimmed().toUInt();
    // An empty or unreadable counter reads as 0, so the first id is 0x40000000 (1073741824) and
    // the file then holds 1073741825.
    if (next < hostedIdBase || next >= 0x7FFFFFF0) next = hostedIdBase;
    counter.writeAll(QByteArray::number(next + 1));
    return next;
}

// The entry holds "<exe>\n" while the instance runs and "<exe>\n<exit code>\n" once it
// has ended; the host's shared lock on it is what "running" means.
void finish(HostedEntry& entry, DWORD exitCode) {
    // The first end wins: a later end, the destructor's included, leaves the recorded exit code
    // alone.
    if (entry.ended) return;
    entry.ended = true;
    // The code must be in the file before the lock goes, as a handle that gets the lock reads the
    // file at once and keeps what it finds.
    entry.file.writeAll(entry.exe + '\n' + QByteArray::number(exitCode) + '\n');
    entry.file.unlock();
    wakeWaiters();
}

DWORD exitCodeIn(const QByteArray& content) {
    const auto lines = content.split('\n');
    // "a.exe\n5\n" splits into three parts and gives 5; "a.exe\n", left by a host that recorded no
    // end, splits into two and gives PROCESS_ABORTED.
    return lines.size() >= 3 && !lines[1].isEmpty() ? lines[1].toUInt() : PROCESS_ABORTED;
}

// The live instances of this process, for TerminateProcess.
struct Registry {
    QMutex mutex;
    // Weak, so that the registry does not keep an entry, and with it the lock, alive.
    QHash<DWORD, std::weak_ptr<HostedEntry>> live;
};
Registry& registry() {
    static Registry r;
    return r;
}

// A handle to an instance: its own descriptor of the entry, so the end reads the same
// after the host has removed the entry.
class HostedProcess : public KernelObject {
public:
    HostedProcess(DWORD id, LockFile file) : m_id(id), m_file(std::move(file)) {}
    bool waitable() const override { return true; }
    DWORD tryAcquire() override { return ended() ? WAIT_OBJECT_0 : WAIT_TIMEOUT; }

    DWORD id() const { return m_id; }
    bool ended() {
        // An end is final, so the answer and the exit code are kept and the file is not asked
        // again.
        if (m_ended) return true;
        if (!m_file.lockExclusive(false)) return false;  // the host still holds it
        // The lock was only a test; kept, it would make the tests of other handles fail as if the
        // instance still ran.
        m_file.unlock();
        m_exitCode = exitCodeIn(m_file.readAll());
        m_ended = true;
        return true;
    }
    DWORD exitCode() { return ended() ? m_exitCode : STILL_ACTIVE; }

private:
    DWORD m_id;
    LockFile m_file;
    bool m_ended = false;
    DWORD m_exitCode = STILL_ACTIVE;
};

std::shared_ptr<HostedProcess> hostedOf(HANDLE handle) { return handleAs<HostedProcess>(handle); }

}  // namespace

HANDLE openHostedProcess(DWORD processId) {
    const QString path = entryPath(processId);
    // Opening a LockFile also makes a new entry, as the HostedInstance constructor relies on, so
    // an unknown id is turned away first.
    if (!QFile::exists(path)) {
        SetLastError(error::INVALID_PARAMETER);
        return 0;
    }
    LockFile file(path);
    if (!file.isOpen()) {
        SetLastError(error::INVALID_PARAMETER);
        return 0;
    }
    return addHandle(std::make_shared<HostedProcess>(processId, std::move(file)));
}

bool isHostedHandle(HANDLE handle) { return hostedOf(handle) != nullptr; }

DWORD hostedExitCode(HANDLE handle) {
    auto process = hostedOf(handle);
    return process ? process->exitCode() : STILL_ACTIVE;
}

DWORD hostedProcessId(HANDLE handle) {
    auto process = hostedOf(handle);
    return process ? process->id() : 0;
}

BOOL terminateHosted(HANDLE handle, UINT exitCode) {
    auto process = hostedOf(handle);
    if (!process) {
        SetLastError(error::INVALID_HANDLE);
        return FALSE;
    }
    // Comes before the registry lookup, so terminating an ended instance succeeds from any process
    // and does not run onTerminate.
    if (process->ended()) return TRUE;
    std::shared_ptr<HostedEntry> entry;
    {
        QMutexLocker lock(&registry().mutex);
        entry = registry().live.value(process->id()).lock();
    }
    if (!entry) {  // an instance of another process
        SetLastError(error::ACCESS_DENIED);
        return FALSE;
    }
    // Runs with the registry's mutex released, since a callback that destroys the HostedInstance
    // takes that mutex again; the local entry pointer keeps the callback's owner alive meanwhile.
    if (entry->onTerminate) entry->onTerminate(exitCode);
    finish(*entry, exitCode);
    return TRUE;
}

}  // namespace detail

HostedInstance::HostedInstance(const QString& exeName, std::function<void(UINT)> onTerminate)
    : m_entry(std::make_shared<detail::HostedEntry>()) {
    m_entry->id = detail::allocateId();
    m_entry->exe = exeName.toUtf8();
    m_entry->onTerminate = std::move(onTerminate);
    m_entry->file = detail::LockFile(detail::entryPath(m_entry->id));
    m_entry->file.writeAll(m_entry->exe + '\n');
    m_entry->file.lockShared();
    QMutexLocker lock(&detail::registry().mutex);
    detail::registry().live.insert(m_entry->id, m_entry);
}

HostedInstance::~HostedInstance() {
    end(0);
    {
        QMutexLocker lock(&detail::registry().mutex);
        detail::registry().live.remove(m_entry->id);
    }
    // From here on the id can no longer be opened.
    QFile::remove(detail::entryPath(m_entry->id));  // open handles keep their own descriptors
}

DWORD HostedInstance::processId() const { return m_entry->id; }
bool HostedInstance::running() const { return !m_entry->ended; }
void HostedInstance::end(DWORD exitCode) { detail::finish(*m_entry, exitCode); }

// Tests the range alone; the id need not belong to a registered instance.
bool isHostedProcessId(DWORD processId) { return processId >= hostedIdBase; }

}  // namespace win
