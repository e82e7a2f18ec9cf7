#include "ProcessStart.h"

#include "PlatformLinks.h"
#include "Procedure.h"
#include "modAppTrace.h"

namespace trace::processes {

quintptr startProcess(const QString& module, const QString& commandLine, bool hide, std::optional<qint32> threadPriority) {
    const QString source = module + QStringLiteral(".StartProcess");
    Procedure proc(source);
    return proc.logged([&]() -> quintptr {
        modAppTrace::links::Started started = modAppTrace::links::startProcess(commandLine, hide, threadPriority.has_value());
        if (threadPriority) modAppTrace::GlobalTrace(source, QStringLiteral("Created suspended process: ") + commandLine);
        if (started.process) {
            if (threadPriority) {
                modAppTrace::links::resumeWithPriority(started, *threadPriority);
                modAppTrace::GlobalTrace(source, QStringLiteral("Resumed process: ") + commandLine);
            }
            return started.process;
        }
        modAppTrace::GlobalTrace(source, QStringLiteral("Could not create process. GetLastError = ") +
                                             QString::number(started.systemError) + QStringLiteral("\r\n") + commandLine);
        return 0;
    });
}

bool syncShell(const QString& module, const QString& commandLine, qint32 milliseconds, bool waitForInputIdle,
               bool hide, std::optional<qint32> threadPriority) {
    const QString source = module + QStringLiteral(".SyncShell");
    Procedure proc(source);
    return proc.logged([&] {
        modAppTrace::GlobalTrace(source, QStringLiteral("CommandLine = ") + commandLine);
        const quintptr process = startProcess(module, commandLine, hide, threadPriority);
        if (!process) return false;
        const qint32 result = modAppTrace::links::waitForProcess(process, milliseconds, waitForInputIdle);
        modAppTrace::links::closeProcess(process);
        return result == 0;
    });
}

}  // namespace trace::processes

namespace modAppTrace {

quintptr StartProcess(const QString& commandLine, bool hide, std::optional<qint32> threadPriority) {
    return trace::processes::startProcess(QStringLiteral("modAppTrace"), commandLine, hide, threadPriority);
}

bool SyncShell(const QString& commandLine, qint32 milliseconds, bool waitForInputIdle, bool hide,
               std::optional<qint32> threadPriority) {
    return trace::processes::syncShell(QStringLiteral("modAppTrace"), commandLine, milliseconds, waitForInputIdle, hide,
                                       threadPriority);
}

}  // namespace modAppTrace
