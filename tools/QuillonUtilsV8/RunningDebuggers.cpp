#include "RunningDebuggers.h"

#include "platform/win/Processes.h"

#include <QDeadlineTimer>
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
    if (attachedDebuggers < 0) return 0;
    g_debuggersBefore = runningDebuggers();
    return 1;
}

qint32 WaitForDebuggers(qint32, qint32) {
    QDeadlineTimer limit(kWaitLimitMs);
    while (runningDebuggers() > g_debuggersBefore) {
        if (limit.hasExpired()) return 0;
        QThread::msleep(kPollMs);
    }
    return 1;
}

}  // namespace QuillonUtils
