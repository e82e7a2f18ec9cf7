#include "modPrioritySDK.h"

#include "platform/win/Processes.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <algorithm>

namespace modPrioritySDK {

namespace {

void heavyTrace(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlHEAVYDEBUG, true, false, LOG_ENTRY_TYPE::letDefault);
}

// What the calling process and thread have now.
QString stateText() {
    return QStringLiteral("Priority Class: ") + sfnProcessPriorityClass(win::GetPriorityClass(win::GetCurrentProcess())) +
           QStringLiteral(". Thread Priority: ") + sfnThreadPriorityLevel(win::GetThreadPriority(win::GetCurrentThread()));
}

void traceBeforeAndAfter(const QString& source, const QString& before, const QString& after) {
    heavyTrace(source, QStringLiteral("Priority before: ") + before + QStringLiteral("\r\nPriority after: ") + after);
}

struct Handles {
    win::HANDLE process;
    win::HANDLE thread;
};

// The handles an operation acts on; none when a process handle came without its thread
// handle, which is logged under the operation's name.
std::optional<Handles> chooseHandles(const QString& operation, OptionalHandle hProcessHandle,
                                     OptionalHandle hThreadHandle) {
    if (!hProcessHandle) return Handles{win::GetCurrentProcess(), win::GetCurrentThread()};
    if (!hThreadHandle) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("modPrioritySDK.") + operation,
                                     QStringLiteral("hProcessHandle specified but hThreadHandle isn't."), 2, true, true);
        return std::nullopt;
    }
    return Handles{*hProcessHandle, *hThreadHandle};
}

void setCombined(const QString& operation, win::DWORD priorityClass, qint32 level, OptionalHandle hProcessHandle,
                 OptionalHandle hThreadHandle, bool log) {
    trace::Procedure proc(QStringLiteral("modPrioritySDK.") + operation);
    proc.topLevel([&] {
        proc.step();
        const auto handles = chooseHandles(operation, hProcessHandle, hThreadHandle);
        if (!handles) return;
        SetProcessPriorityClass(priorityClass, handles->process, log);
        SetThreadPriorityLevel(level, handles->thread, log);
    });
}

}  // namespace

void SetNormalPriority(OptionalHandle hProcessHandle, OptionalHandle hThreadHandle, bool log) {
    setCombined(QStringLiteral("SetNormalPriority"), win::NORMAL_PRIORITY_CLASS, win::THREAD_PRIORITY_NORMAL,
                hProcessHandle, hThreadHandle, log);
}

void SetHighestSafePriority(OptionalHandle hProcessHandle, OptionalHandle hThreadHandle, bool log) {
    setCombined(QStringLiteral("SetHighestSafePriority"), win::HIGH_PRIORITY_CLASS, win::THREAD_PRIORITY_LOWEST,
                hProcessHandle, hThreadHandle, log);
}

void SetProcessBelowNormalPriority(OptionalHandle hProcessHandle, OptionalHandle hThreadHandle, bool log) {
    setCombined(QStringLiteral("SetProcessBelowNormalPriority"), win::BELOW_NORMAL_PRIORITY_CLASS,
                win::THREAD_PRIORITY_NORMAL, hProcessHandle, hThreadHandle, log);
}

void SetProcessPriorityClass(win::DWORD priorityClass, OptionalHandle hProcessHandle, bool log) {
    trace::Procedure proc(QStringLiteral("modPrioritySDK.SetProcessPriorityClass"));
    proc.topLevel([&] {
        proc.step();
        const QString before = stateText();
        win::SetPriorityClass(hProcessHandle.value_or(win::GetCurrentProcess()), priorityClass);
        const QString after = stateText();
        if (log) traceBeforeAndAfter(QStringLiteral("SetProcessPriorityClass"), before, after);
    });
}

void SetThreadPriorityLevel(qint32 level, OptionalHandle hThreadHandle, bool log) {
    trace::Procedure proc(QStringLiteral("modPrioritySDK.SetThreadPriorityLevel"));
    proc.topLevel([&] {
        proc.step();
        const QString before = stateText();
        heavyTrace(QStringLiteral("SetThreadPriorityLevel"), QStringLiteral("Setting thread to ") +
                                                                 QString::number(level) + QStringLiteral(": ") +
                                                                 sfnThreadPriorityLevel(level));
        win::SetThreadPriority(hThreadHandle.value_or(win::GetCurrentThread()), level);
        const QString after = stateText();
        if (log) traceBeforeAndAfter(QStringLiteral("SetThreadPriority"), before, after);
    });
}

QString sfnProcessPriorityClass(win::DWORD priorityClass) {
    switch (priorityClass) {
    case win::IDLE_PRIORITY_CLASS: return QStringLiteral("IDLE_PRIORITY_CLASS");
    case win::NORMAL_PRIORITY_CLASS: return QStringLiteral("NORMAL_PRIORITY_CLASS");
    case win::HIGH_PRIORITY_CLASS: return QStringLiteral("HIGH_PRIORITY_CLASS");
    case win::REALTIME_PRIORITY_CLASS: return QStringLiteral("REALTIME_PRIORITY_CLASS");
    default: return QString::number(priorityClass);
    }
}

QString sfnThreadPriorityLevel(qint32 level) {
    QString name;
    switch (level) {
    case win::THREAD_PRIORITY_TIME_CRITICAL: name = QStringLiteral("THREAD_PRIORITY_TIME_CRITICAL"); break;
    case win::THREAD_PRIORITY_HIGHEST: name = QStringLiteral("THREAD_PRIORITY_HIGHEST"); break;
    case win::THREAD_PRIORITY_ABOVE_NORMAL: name = QStringLiteral("THREAD_PRIORITY_ABOVE_NORMAL"); break;
    case win::THREAD_PRIORITY_NORMAL: name = QStringLiteral("THREAD_PRIORITY_NORMAL"); break;
    case win::THREAD_PRIORITY_BELOW_NORMAL: name = QStringLiteral("THREAD_PRIORITY_BELOW_NORMAL"); break;
    case win::THREAD_PRIORITY_LOWEST: name = QStringLiteral("THREAD_PRIORITY_LOWEST"); break;
    case win::THREAD_PRIORITY_IDLE: name = QStringLiteral("THREAD_PRIORITY_IDLE"); break;
    default: return QString::number(level);
    }
    return QStringLiteral("(") + QString::number(level) + QStringLiteral(") ") + name;
}

qint32 lfnBasePriority(win::DWORD priorityClass, qint32 level) {
    const bool realtime = priorityClass == win::REALTIME_PRIORITY_CLASS;
    if (level == win::THREAD_PRIORITY_IDLE) return realtime ? 16 : 1;
    if (level == win::THREAD_PRIORITY_TIME_CRITICAL) return realtime ? 31 : 15;
    qint32 base = 8;  // normal, and any class the system might report besides these
    switch (priorityClass) {
    case win::IDLE_PRIORITY_CLASS: base = 4; break;
    case win::BELOW_NORMAL_PRIORITY_CLASS: base = 6; break;
    case win::ABOVE_NORMAL_PRIORITY_CLASS: base = 10; break;
    case win::HIGH_PRIORITY_CLASS: base = 13; break;
    case win::REALTIME_PRIORITY_CLASS: base = 24; break;
    default: break;
    }
    const qint64 priority = qint64(base) + level;
    return qint32(realtime ? std::clamp<qint64>(priority, 16, 31) : std::clamp<qint64>(priority, 1, 15));
}

bool bfnPriorityIsDangerous(OptionalHandle hProcessHandle, OptionalHandle hThreadHandle) {
    // Every box runs this test first, so a failure here is only logged.
    trace::Procedure proc(QStringLiteral("modPrioritySDK.bfnPriorityIsDangerous"));
    return proc.logged([&] {
        proc.step();
        const auto handles = chooseHandles(QStringLiteral("bfnPriorityIsDangerous"), hProcessHandle, hThreadHandle);
        if (!handles) return true;
        return lfnBasePriority(win::GetPriorityClass(handles->process), win::GetThreadPriority(handles->thread)) > 11;
    });
}

}  // namespace modPrioritySDK
