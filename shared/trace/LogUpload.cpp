// Starting the log uploader, and the small window helpers around it.
#include "Internal.h"
#include "PlatformLinks.h"
#include "Procedure.h"
#include "modAppTrace.h"

namespace modAppTrace {
using namespace detail;

QString sfnLogShipperArguments(const QString& logRoot, bool postSession, const QString& login, const QString& servletUrl) {
    // The values go in as they are: the uploader takes each up to the next KEY=.
    return QStringLiteral("LOGROOT=") + logRoot + QStringLiteral(" CURRENTLOGIN=") + login +
           QStringLiteral(" CURRENTSERVLETURL=") + servletUrl + (postSession ? QStringLiteral(" POSTSESSION=TRUE") : QString());
}

void InvokeLogShipper(const QString& logRoot, bool postSession, const QString& login, const QString& password,
                      const QString& servletUrl) {
    trace::Procedure proc("modAppTrace.InvokeLogShipper");
    proc.inner([&] {
        const QString program = ProgramFile(ModulePath(), QStringLiteral("LogShipper"));
        const QString arguments = sfnLogShipperArguments(logRoot, postSession, login, servletUrl);
        // The password travels on the uploader's standard input, where no other user can read it.
        GlobalTrace(proc.source(), QStringLiteral("Calling: ") + program + QLatin1Char(' ') + arguments +
                                       QStringLiteral(" (password on standard input)"));
        proc.step();
        if (!fileExists(program))
            rt::raise(-1, program + QStringLiteral(" does not exist and cannot be launched."));
        const QString commandLine = QLatin1Char('"') + program + QLatin1Char('"') + QLatin1Char(' ') + arguments;
        GlobalTrace(proc.source(), QStringLiteral("Command Line = ") + commandLine, TRACE_LEVEL::tlHEAVYDEBUG);
        proc.step();
        const links::Started started = links::startProcess(commandLine, true, false, password.toUtf8());
        if (!started.process)
            rt::raise(-1, QStringLiteral("Error ") + QString::number(started.systemError) +
                              QStringLiteral(" returned from CreateProcess"));
        // The uploader runs on by itself; nothing waits for it.
        links::closeProcess(started.process);
    });
}

bool bfnLogShipperRunning(quintptr& window, const QString& caption) {
    trace::Procedure proc("modLogShipper.bfnLogShipperRunning");
    return proc.topLevel([&] {
        window = links::findWindowByCaption(caption);
        const bool running = window != 0 && links::isWindow(window);
        GlobalTrace(proc.source(), running ? QStringLiteral("LogShipper is currently running. Will not launch again.")
                                           : QStringLiteral("LogShipper not running. About to launch."));
        return running;
    });
}

bool UploadEnabled() {
    trace::Procedure proc("modAppTrace.UploadEnabled");
    return proc.topLevel([&] { return AppName().trimmed().toUpper() == QStringLiteral("QUILLON"); });
}

QString sfnWindowText(quintptr window) {
    trace::Procedure proc("modAppTrace.sfnWindowText");
    return proc.topLevel([&] {
        if (!window || !links::isWindow(window)) return QStringLiteral("***NONE");
        const QString caption = links::windowCaption(window).left(79);
        return caption.isEmpty() ? QStringLiteral("***NONE") : caption;
    });
}

}  // namespace modAppTrace
