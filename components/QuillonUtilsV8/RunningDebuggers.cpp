/*
 * Counts the processes whose executable is named gdb and compares the count with a baseline kept
 * in one global. RecordRunningDebuggers sets that baseline, so it must run before the batch starts
 * and before WaitForDebuggers polls.
 */
#include "RunningDebuggers.h"

#include "platform/runtime/BoundedWait.h"
#include "platform/win/Processes.h"

#include <QThread>

namespace QuillonUtils {

namespace {

constexpr int kWaitLimitMs = 5 * 60 * 1000;
constexpr int kPollMs = 200;

qint32 g_debuggersBefore = 0;

qint32 runningDebuggers() {
    qint32 count = 0;
    for (const win::ProcessEntry& p : win::enumerateProcesses())
        if (p.exeFile == QLatin1String("gdb")) ++count;
    return count;
}

}  // namespace

qint32 RecordRunningDebuggers(qint32 attachedDebuggers) {
    // A refused call leaves the earlier baseline as it was.
    if (attachedDebuggers < 0) return 0;
    g_debuggersBefore = runningDebuggers();
    return 1;
}

qint32 WaitForDebuggers(qint32, qint32) {
    const bool ended = rt::waitWithin(kWaitLimitMs, [] {
        if (runningDebuggers() <= g_debuggersBefore) return true;
        QThread::msleep(kPollMs);
        return false;
    });
    return ended ? 1 : 0;
}

}  // namespace QuillonUtils
