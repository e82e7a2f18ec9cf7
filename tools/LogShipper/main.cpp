// LogShipper (stand-in): takes the log uploader's command line and its password from
// standard input, and shows its window while it runs. The upload itself belongs to the
// log tools.
#include "platform/win/Windows.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

namespace {
struct Launch {
    QString logRoot, priorityTimeStamp, applicationId, login, password, servletUrl;
    bool postSession = false;
    bool showProgress = false;
};
}  // namespace

int main(int argc, char** argv) {
    if (modParseUtils::UsageRequested(argc, argv, QStringLiteral("LogShipper LogRoot=<log root> PriorityTimeStamp=<time stamp> ApplicationID=<id> PostSession=True|False ShowProgress=True|False CurrentLogin=<login> CurrentServletURL=<address>, the password on standard input"))) return 0;
    QCoreApplication application(argc, argv);
    trace::Context component("LogShipper", "LogShipper");
    trace::Procedure proc(component, "modMain.Main");
    Launch launch;
    proc.logged([&] {
        component.appTrace().logUploaderFlag = true;
        modAppTrace::DefaultInitLogs(QString());
        modParseUtils::ParseCommandLine(argc, argv, [&](const QString& name, const QString& value) {
            const QString key = name.toUpper();
            if (key == QStringLiteral("LOGROOT")) launch.logRoot = value;
            else if (key == QStringLiteral("PRIORITYTIMESTAMP")) launch.priorityTimeStamp = value;
            else if (key == QStringLiteral("APPLICATIONID")) launch.applicationId = value;
            else if (key == QStringLiteral("POSTSESSION")) launch.postSession = value.compare("TRUE", Qt::CaseInsensitive) == 0;
            else if (key == QStringLiteral("SHOWPROGRESS")) launch.showProgress = value.compare("TRUE", Qt::CaseInsensitive) == 0;
            else if (key == QStringLiteral("CURRENTLOGIN")) launch.login = value;
            else if (key == QStringLiteral("CURRENTSERVLETURL")) launch.servletUrl = value;
            else
                modAppTrace::GlobalErrorsLog(QStringLiteral("modMain.AssignCommandLineParm"),
                                             QStringLiteral("Unexpected parameter in command line: ") + name);
        });
        // The password never comes on the command line, where any local user could read it.
        QFile input;
        if (input.open(stdin, QIODevice::ReadOnly)) launch.password = QString::fromUtf8(input.readAll());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Uploading logs of ") + launch.logRoot + QStringLiteral(" for ") +
                                                    launch.login + QStringLiteral(" to ") + launch.servletUrl);
    });
    // While this window exists the uploader counts as running.
    const win::HWND window = win::CreateWindowEx(0, QString(), QString::fromLatin1(modAppTrace::kLogShipperCaption), 0,
                                                 QRect(), 0, win::DefWindowProc);
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    application.exec();
    if (window) win::DestroyWindow(window);
    return 0;
}
