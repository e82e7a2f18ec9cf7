// Starting the log uploader, and the small window helpers around it.
#include "Internal.h"
#include "PlatformLinks.h"
#include "Procedure.h"
#include "modAppTrace.h"

#include <optional>

namespace modAppTrace {
using namespace detail;

namespace {
// The values go in as they are: the uploader takes each up to the next KEY=.
QString argumentText(const QString& logRoot, bool postSession, const QString& login,
                     const std::optional<QString>& password, const QString& servletUrl) {
    return QStringLiteral("LOGROOT=") + logRoot + QStringLiteral(" CURRENTLOGIN=") + login +
           (password ? QStringLiteral(" CURRENTPASSWORD=") + *password : QString()) +
           QStringLiteral(" CURRENTSERVLETURL=") + servletUrl + (postSession ? QStringLiteral(" POSTSESSION=TRUE") : QString());
}
}  // namespace

QString sfnLogShipperArguments(const QString& logRoot, bool postSession, const QString& login, const QString& servletUrl) {
    return argumentText(logRoot, postSession, login, std::nullopt, servletUrl);
}

void InvokeLogShipper(const QString& logRoot, bool postSession, const QString& login, const QString& password,
                      const QString& servletUrl) {
    trace::Procedure proc("modAppTrace.InvokeLogShipper");
    proc.inner([&] {
        const QString program = ProgramFile(ModulePath(), QStringLiteral("LogShipper"));
        const QString arguments = sfnLogShipperArguments(logRoot, postSession, login, servletUrl);
        // The logs show the keys in their usual order with the password masked; the password
        // itself travels on the uploader's standard input, where no other user can read it.
        const QString traced = argumentText(logRoot, postSession, login, QStringLiteral("*****"), servletUrl);
        GlobalTrace(proc.source(), QStringLiteral("Calling: ") + program + QLatin1Char(' ') + traced);
        proc.step();
        if (!fileExists(program))
            rt::raise(-1, program + QStringLiteral(" does not exist and cannot be launched."));
        const QString quoted = QLatin1Char('"') + program + QLatin1Char('"') + QLatin1Char(' ');
        // The start reports its own failure to the user; the caller then goes on.
        trace::Procedure launch("modAppTrace.LaunchProcess");
        launch.topLevel([&] {
            GlobalTrace(launch.source(), QStringLiteral("Command Line = ") + quoted + traced, TRACE_LEVEL::tlHEAVYDEBUG);
            const links::Started started = links::startProcess(quoted + arguments, true, false, password.toUtf8());
            launch.step();
            if (!started.process)
                rt::raise(-1, QStringLiteral("Error ") + QString::number(started.systemError) +
                                  QStringLiteral(" returned from CreateProcess"));
            // The uploader runs on by itself; nothing waits for it.
            links::closeProcess(started.process);
        });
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
