// A small program of the system for the tests: it prints "[name]=[value]" for each pair of
// its command line, then acts on the names it knows:
//   BELOWNORMAL=<thread handle>  sets below-normal priority passing only a thread handle
//   SHOWPRIORITY=<file>          writes "class=<n> level=<n> nice=<n>" of its own process and
//                                thread to the file ("-": to its output)
//   GLOBALLOG=<file>             appends one line saying it ran, as the uninstall helper logs
//   HOLD=<path>                  keeps the file open with no sharing while it runs
//   EVENTLOOP=<ms>               runs an event loop for that long (so it becomes ready for input)
//   SLEEPMS=<ms>                 sleeps that long without an event loop
//   PARAMLOGFOLDER=<folder> PARAMLOGROOT=<root> ADDUPLOADS=<prefix> COUNT=<n>
//                                adds <prefix>1 .. <prefix>n to that upload parameter file, one object each
//   EXITCODE=<n>                 ends with that code
#include "platform/win/Files.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "platform/runtime/Error.h"
#include "shared/toolkit/clsUploadParams.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/toolkit/modPrioritySDK.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char** argv) {
    QMap<QString, QString> parms;
    modParseUtils::ParseCommandLine(argc, argv, [&](const QString& name, const QString& value) {
        std::printf("[%s]=[%s]\n", name.toUtf8().constData(), value.toUtf8().constData());
        parms.insert(name.toUpper(), value);
    });
    std::fflush(stdout);

    if (parms.contains(QStringLiteral("ADDUPLOADS"))) {
        trace::current().appTrace().logFolder = parms.value(QStringLiteral("PARAMLOGFOLDER"));
        try {
            for (int i = 1; i <= parms.value(QStringLiteral("COUNT")).toInt(); ++i) {
                toolkit::clsUploadParams params;
                params.Init(parms.value(QStringLiteral("PARAMLOGROOT")));
                params.AddUploadFile(parms.value(QStringLiteral("ADDUPLOADS")) + QString::number(i), false);
            }
        } catch (const rt::Error& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 2;
        }
    }
    if (parms.contains(QStringLiteral("BELOWNORMAL")))
        modPrioritySDK::SetProcessBelowNormalPriority({}, parms.value(QStringLiteral("BELOWNORMAL")).toULongLong());
    if (parms.contains(QStringLiteral("SHOWPRIORITY"))) {
        const QByteArray priority = QStringLiteral("class=%1 level=%2 nice=%3\n")
                                        .arg(win::GetPriorityClass(win::GetCurrentProcess()))
                                        .arg(win::GetThreadPriority(win::GetCurrentThread()))
                                        .arg(::getpriority(PRIO_PROCESS, 0))
                                        .toUtf8();
        const QString target = parms.value(QStringLiteral("SHOWPRIORITY"));
        QFile out(target);
        if (target == QStringLiteral("-") ? out.open(stdout, QIODevice::WriteOnly) : out.open(QIODevice::WriteOnly))
            out.write(priority);
    }
    if (parms.contains(QStringLiteral("GLOBALLOG"))) {
        QFile log(parms.value(QStringLiteral("GLOBALLOG")));
        if (log.open(QIODevice::WriteOnly | QIODevice::Append)) log.write("uninstall helper ran\n");
    }
    win::HANDLE held = win::INVALID_HANDLE_VALUE;
    if (parms.contains(QStringLiteral("HOLD")))
        held = win::CreateFile(parms.value(QStringLiteral("HOLD")), win::GENERIC_READ | win::GENERIC_WRITE, 0,
                               win::OPEN_EXISTING);
    if (parms.contains(QStringLiteral("EVENTLOOP"))) {
        QCoreApplication app(argc, argv);
        QTimer::singleShot(parms.value(QStringLiteral("EVENTLOOP")).toInt(), &app, &QCoreApplication::quit);
        app.exec();
    }
    if (parms.contains(QStringLiteral("SLEEPMS"))) QThread::msleep(parms.value(QStringLiteral("SLEEPMS")).toULong());
    if (held != win::INVALID_HANDLE_VALUE) win::CloseHandle(held);
    return parms.value(QStringLiteral("EXITCODE")).toInt();
}
