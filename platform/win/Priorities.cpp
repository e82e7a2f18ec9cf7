// Priority classes and thread levels over nice values.
#include "platform/win/Processes.h"

#include "platform/win/Handles.h"

#include <QHash>
#include <QMutex>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace win {
namespace detail {
DWORD processIdOf(HANDLE handle);
DWORD threadIdOf(HANDLE handle);
void recordStartPriority(DWORD pid);
}  // namespace detail

namespace {

struct ClassNice {
    DWORD priorityClass;
    int nice;
};
constexpr ClassNice classes[] = {
    {IDLE_PRIORITY_CLASS, 15},  {BELOW_NORMAL_PRIORITY_CLASS, 5}, {NORMAL_PRIORITY_CLASS, 0},
    {ABOVE_NORMAL_PRIORITY_CLASS, -5}, {HIGH_PRIORITY_CLASS, -10}, {REALTIME_PRIORITY_CLASS, -15}};

struct LevelStep {
    int level;
    int step;
};
constexpr LevelStep levels[] = {{THREAD_PRIORITY_IDLE, 19},  {THREAD_PRIORITY_LOWEST, 4},
                                {THREAD_PRIORITY_BELOW_NORMAL, 2}, {THREAD_PRIORITY_NORMAL, 0},
                                {THREAD_PRIORITY_ABOVE_NORMAL, -2}, {THREAD_PRIORITY_HIGHEST, -4},
                                {THREAD_PRIORITY_TIME_CRITICAL, -20}};

int classNice(DWORD priorityClass) {
    for (const auto& c : classes)
        if (c.priorityClass == priorityClass) return c.nice;
    return 0;
}

int levelStep(int level) {
    for (const auto& l : levels)
        if (l.level == level) return l.step;
    return 0;
}

int clampNice(int nice) { return std::clamp(nice, -20, 19); }

// What was set and took effect, by process and by thread; what the system refused.
struct Record {
    QMutex mutex;
    QHash<DWORD, DWORD> classOf;  // process id
    QHash<DWORD, int> levelOf;    // thread id
    QStringList refusals;
};
Record& record() {
    static Record r;
    return r;
}

int niceOf(DWORD id) {
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, id_t(id));
    return errno == 0 ? nice : 0;
}

bool saturates(int level) { return level == THREAD_PRIORITY_IDLE || level == THREAD_PRIORITY_TIME_CRITICAL; }

// Not set in this process (a child reads what its starter set, or another process is
// opened): the class that, with some level, gives the main thread's nice value. Each
// class and level pair gives a nice value of its own except where the idle and
// time-critical levels reach the ends of the range; there a pair without them, then
// the class nearest normal, is taken. A value no pair gives reads as the nearest class.
DWORD classOfLocked(Record& r, DWORD pid) {
    if (r.classOf.contains(pid)) return r.classOf.value(pid);
    const int nice = niceOf(pid);
    DWORD best = NORMAL_PRIORITY_CLASS;
    int bestRank = 1000;
    for (const auto& c : classes) {
        int rank = 100 + 2 * std::abs(c.nice - nice);
        for (const auto& l : levels)
            if (clampNice(c.nice + l.step) == nice) rank = std::min(rank, (saturates(l.level) ? 50 : 0) + std::abs(c.nice));
        if (rank < bestRank) {
            best = c.priorityClass;
            bestRank = rank;
        }
    }
    return best;
}

bool applyNice(Record& r, DWORD id, int nice, const QString& what) {
    if (::setpriority(PRIO_PROCESS, id_t(id), clampNice(nice)) == 0) return true;
    const int e = errno;
    r.refusals << QStringLiteral("%1: nice %2 for %3 refused (%4)").arg(what).arg(clampNice(nice)).arg(id).arg(
        QString::fromLocal8Bit(strerror(e)));
    SetLastError(e == ESRCH ? error::INVALID_HANDLE : error::ACCESS_DENIED);
    return false;
}

}  // namespace

// A child starts in the normal class with its primary thread at the normal level.
void detail::recordStartPriority(DWORD pid) {
    Record& r = record();
    QMutexLocker lock(&r.mutex);
    r.classOf.insert(pid, NORMAL_PRIORITY_CLASS);
    r.levelOf.insert(pid, THREAD_PRIORITY_NORMAL);
}

DWORD GetPriorityClass(HANDLE process) {
    const DWORD pid = detail::processIdOf(process);
    if (!pid) {
        SetLastError(error::INVALID_HANDLE);
        return 0;
    }
    Record& r = record();
    QMutexLocker lock(&r.mutex);
    return classOfLocked(r, pid);
}

BOOL SetPriorityClass(HANDLE process, DWORD priorityClass) {
    const DWORD pid = detail::processIdOf(process);
    if (!pid) {
        SetLastError(error::INVALID_HANDLE);
        return FALSE;
    }
    bool known = false;
    for (const auto& c : classes) known = known || c.priorityClass == priorityClass;
    if (!known) {
        SetLastError(error::INVALID_PARAMETER);
        return FALSE;
    }
    Record& r = record();
    QMutexLocker lock(&r.mutex);
    // The process's main thread carries the class with its own level.
    const int nice = classNice(priorityClass) + levelStep(r.levelOf.value(pid, THREAD_PRIORITY_NORMAL));
    if (!applyNice(r, pid, nice, QStringLiteral("SetPriorityClass(%1)").arg(priorityClass))) return FALSE;
    r.classOf.insert(pid, priorityClass);
    return TRUE;
}

int GetThreadPriority(HANDLE thread) {
    const DWORD tid = detail::threadIdOf(thread);
    if (!tid) {
        SetLastError(error::INVALID_HANDLE);
        return THREAD_PRIORITY_ERROR_RETURN;
    }
    Record& r = record();
    QMutexLocker lock(&r.mutex);
    // The level whose nice value, on the class of the thread's process, is nearest.
    const DWORD owner = thread == GetCurrentThread() ? DWORD(::getpid()) : tid;
    const int base = classNice(classOfLocked(r, owner));
    const int nice = niceOf(tid);
    const int recorded = r.levelOf.value(tid, THREAD_PRIORITY_NORMAL);
    if (clampNice(base + levelStep(recorded)) == nice) return recorded;
    // Where levels meet at an end of the range, one that does not saturate is taken.
    int best = THREAD_PRIORITY_NORMAL, bestRank = 1000;
    for (const auto& l : levels) {
        const int rank = 2 * std::abs(clampNice(base + l.step) - nice) + (saturates(l.level) ? 1 : 0);
        if (rank < bestRank) {
            best = l.level;
            bestRank = rank;
        }
    }
    return best;
}

BOOL SetThreadPriority(HANDLE thread, int level) {
    const DWORD tid = detail::threadIdOf(thread);
    if (!tid) {
        SetLastError(error::INVALID_HANDLE);
        return FALSE;
    }
    bool known = false;
    for (const auto& l : levels) known = known || l.level == level;
    if (!known) {
        SetLastError(error::INVALID_PARAMETER);
        return FALSE;
    }
    Record& r = record();
    QMutexLocker lock(&r.mutex);
    const DWORD owner = thread == GetCurrentThread() ? DWORD(::getpid()) : tid;
    const int nice = classNice(classOfLocked(r, owner)) + levelStep(level);
    if (!applyNice(r, tid, nice, QStringLiteral("SetThreadPriority(%1)").arg(level))) return FALSE;
    r.levelOf.insert(tid, level);
    return TRUE;
}

QStringList priorityRefusals() {
    Record& r = record();
    QMutexLocker lock(&r.mutex);
    return r.refusals;
}

}  // namespace win
