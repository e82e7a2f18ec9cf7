#include "modSyncShell.h"

#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "shared/trace/Context.h"
#include "shared/trace/ProcessStart.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

namespace modSyncShell {

namespace {

const QString kModule = QStringLiteral("modSyncShell");

// Kept by the process, not by a component: it says what the process's thread may afford.
struct WaitBound {
    std::optional<qint32> milliseconds;
};

win::DWORD waitOnce(win::HANDLE process, win::DWORD milliseconds, bool forInputIdle) {
    return forInputIdle ? win::WaitForInputIdle(process, milliseconds) : win::WaitForProcess(process, milliseconds);
}

// A bounded wait that keeps the thread's events flowing, so a child that talks to this
// thread while it starts does not stall it.
win::DWORD waitHandlingEvents(win::HANDLE process, qint32 milliseconds, bool forInputIdle) {
    QElapsedTimer elapsed;
    elapsed.start();
    for (;;) {
        const qint64 left = milliseconds - elapsed.elapsed();
        const win::DWORD result = waitOnce(process, win::DWORD(std::clamp<qint64>(left, 0, 20)), forInputIdle);
        if (result != win::WAIT_TIMEOUT || left <= 0) return result;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// 0 when the program became ready or ended in time.
win::DWORD wait(win::HANDLE process, qint32 milliseconds, bool forInputIdle) {
    if (milliseconds >= 1) return waitOnce(process, win::DWORD(milliseconds), forInputIdle);
    const std::optional<qint32> bound = trace::processContext().module<WaitBound>().milliseconds;
    if (!bound) return waitOnce(process, win::INFINITE, forInputIdle);
    const bool onEventThread = QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
    return onEventThread ? waitHandlingEvents(process, *bound, forInputIdle)
                         : waitOnce(process, win::DWORD(*bound), forInputIdle);
}

}  // namespace

win::HANDLE StartProcess(const QString& commandLine, bool hide, std::optional<qint32> priorityLevel) {
    return trace::processes::startProcess(kModule, commandLine, hide, priorityLevel);
}

bool SyncShell(const QString& commandLine, qint32 milliseconds, bool waitForInputIdle, bool hide,
               std::optional<qint32> priorityLevel) {
    trace::Procedure proc(QStringLiteral("modSyncShell.SyncShell"));
    return proc.logged([&] {
        proc.step();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("CommandLine = ") + commandLine);
        const win::HANDLE process = StartProcess(commandLine, hide, priorityLevel);
        if (!process) return false;
        const win::DWORD result = wait(process, milliseconds, waitForInputIdle);
        win::CloseHandle(process);
        return result == win::WAIT_OBJECT_0;
    });
}

bool SyncShellEx(const QString& commandLine, qint32& exitCode, qint32 milliseconds, bool waitForInputIdle, bool hide) {
    trace::Procedure proc(QStringLiteral("modSyncShell.SyncShellEx"));
    return proc.logged([&] {
        proc.step();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("CommandLine = ") + commandLine);
        const win::HANDLE process = StartProcess(commandLine, hide);
        if (!process) return false;
        const win::DWORD result = wait(process, milliseconds, waitForInputIdle);
        win::DWORD code = win::STILL_ACTIVE;
        win::GetExitCodeProcess(process, code);
        exitCode = qint32(code);
        win::CloseHandle(process);
        if (exitCode != 0) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Process exited with nonzero return code: ") +
                                             QString::number(exitCode) + QStringLiteral("\r\n") + commandLine,
                                         2, true, true);
            return false;
        }
        return result == win::WAIT_OBJECT_0;
    });
}

void BoundWaitsWithoutLimit(qint32 milliseconds) {
    auto& bound = trace::processContext().module<WaitBound>().milliseconds;
    if (milliseconds >= 1)
        bound = milliseconds;
    else
        bound.reset();
}

}  // namespace modSyncShell
