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

bool CallTerminateQuillon(qint32& processId, bool userShutdown, bool restart, bool exitProcess) {
    trace::Procedure proc("modAppTrace.CallTerminateQuillon");
    bool started = false;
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
            // An editor this call could not end (another installation's) owns the folder: a
            // second one would start beside it on the same files.
            if (links::editorRunsOnThisFolder())
                rt::raise(rt::err::PermissionDenied, QStringLiteral("Quillon MT still runs on the application folder ") + AppPath() +
                                                         QStringLiteral(": it is not started again"));
            if (state().restartProgress) state().restartProgress(true);
            const QString editor = ProgramFile(ModulePath(), QStringLiteral("QuillonMT"));
            if (fileExists(editor))
                GlobalTrace(proc.source(), QStringLiteral("Shelling to QuillonMT to restart"));
            else
                GlobalErrorsLog(proc.source(), QStringLiteral("Couldn't find ") + editor, 2, true, true);
            proc.step();
            const links::Started restarted =
                links::startProcess(sfnRestartCommandLine(processId, userShutdown), false, false, std::nullopt, true);
            // Without a new editor this process stays: it is the one still running.
            if (!restarted.process) rt::raise(rt::err::FileNotFound);
            links::closeProcess(restarted.process);
            started = true;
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
    return started;
}

}  // namespace modAppTrace
