// Crash detection and the restart of the editor after a system error.
#include "Internal.h"
#include "PlatformLinks.h"
#include "Procedure.h"
#include "modAppTrace.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Files.h"

#include <QFile>

namespace modAppTrace {
using namespace detail;

bool bfnCrashDetected() {
    trace::Procedure proc("modAppTrace.bfnCrashDetected");
    return proc.topLevel([&] {
        if (!fileExists(CrashHandlerFile())) return false;
        GlobalTrace(proc.source(), QStringLiteral("Detected crash."));
        return true;
    });
}

QString sfnRestartCommandLine(qint32 processId, bool userShutdown) {
    return QLatin1Char('"') + ProgramFile(ModulePath(), QStringLiteral("QuillonMT")) + QLatin1Char('"') +
           QStringLiteral(" PID=") + QString::number(processId) + QStringLiteral(" USERSHUTDOWN=") +
           (userShutdown ? QStringLiteral("True") : QStringLiteral("False"));
}

void CallTerminateQuillon(qint32& processId, bool userShutdown, bool restart, bool exitProcess) {
    trace::Procedure proc("modAppTrace.CallTerminateQuillon");
    const bool completed = proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub."));
        QString wordPid;
        if (state().restartProgress) state().restartProgress(false);
        proc.step();
        const QString pidFile = AppPath() + QStringLiteral("/WordPID.txt");
        if (fileExists(pidFile)) {
            win::SetFileAttributes(pidFile, win::FILE_ATTRIBUTE_NORMAL);
            QFile f(pidFile);
            if (f.open(QIODevice::ReadOnly)) wordPid = QString::fromUtf8(f.readLine()).trimmed();
        }
        const qint64 me = links::currentProcessId();
        GlobalTrace(proc.source(), QStringLiteral("sRec = ") + wordPid + QStringLiteral(".CurrentProcessID: ") + QString::number(me));
        proc.step();
        links::terminateEditorProcesses(state().detailLogPath, me);
        if (rt::IsNumeric(wordPid)) processId = rt::CLng(wordPid);
        if (restart) {
            if (state().restartProgress) state().restartProgress(true);
            const QString editor = ProgramFile(ModulePath(), QStringLiteral("QuillonMT"));
            if (fileExists(editor))
                GlobalTrace(proc.source(), QStringLiteral("Shelling to QuillonMT to restart"));
            else
                GlobalErrorsLog(proc.source(), QStringLiteral("Couldn't find ") + editor, 2, true, true);
            proc.step();
            const links::Started started =
                links::startProcess(sfnRestartCommandLine(processId, userShutdown), false, false, std::nullopt, true);
            // Without a new editor this process stays: it is the one still running.
            if (!started.process) rt::raise(rt::err::FileNotFound);
            links::closeProcess(started.process);
        }
        return true;
    });
    if (completed && exitProcess) {
        try {
            GlobalTrace(proc.source(), QStringLiteral("Exiting process"));
        } catch (...) {
        }
        // The ended process says in its exit code that it did not end normally.
        links::exitProcess(1);
    }
}

}  // namespace modAppTrace
