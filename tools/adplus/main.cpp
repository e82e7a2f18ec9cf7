// Adplus: the debugging tools' dump script as the debug library runs it.
//   -quiet -hang -p <id> [<id> ...] -o <folder>   hang dumps of the processes into the folder
//   -c <configuration>                            crash mode: the configuration's ProcessID and
//                                                 OutputDir; the dump is written when it faults
// Ends with 0 when every dump was written (hang) or the debugger runs (crash), 2 for a
// command line without a mode, a process or a folder, else 1.
#include "platform/runtime/Error.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/Usage.h"
#include "components/NorvaneDebugger/DbgController.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <string>

namespace {

// A second dump of one process is a file of its own: its name carries the time it was taken.
QString dumpName(const char* mode, qint32 processId) {
    return QStringLiteral("%1_Mode__PID_%2__Date_%3.dmp")
        .arg(QLatin1String(mode))
        .arg(processId)
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd__'Time'_hh-mm-ss-zzz")));
}

QString element(const QString& text, const char* name) {
    const QRegularExpression pattern(QStringLiteral("<%1>\\s*([^<]*?)\\s*</%1>").arg(QLatin1String(name)));
    return pattern.match(text).captured(1);
}

// Dumps hold patient data: a folder made here is the user's alone.
bool makeFolder(const QString& folder) {
    if (folder.isEmpty()) return false;
    if (QDir(folder).exists()) return true;
    return QDir().mkpath(folder) &&
           QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A failure is told on standard error, in a line that names the program.
int fail(const QString& text) {
    toolkit::tellFailure(QStringLiteral("Adplus"), text);
    return 1;
}

constexpr auto kUsage = "Adplus -quiet -hang -p <id> [<id> ...] -o <folder> | Adplus -c <configuration>";

int usageError(const QString& text) {
    toolkit::tellFailure(QStringLiteral("Adplus"), text + QStringLiteral(". usage: ") + QLatin1String(kUsage));
    return toolkit::kUsageErrorCode;
}

int hang(const QList<qint32>& processIds, const QString& folder) {
    if (processIds.isEmpty()) return usageError(QStringLiteral("no process to dump (-p <id>)"));
    if (folder.isEmpty()) return usageError(QStringLiteral("no dump folder (-o <folder>)"));
    if (!makeFolder(folder)) return fail(QStringLiteral("the dump folder cannot be made (-o): ") + folder);
    bool all = true;
    for (const qint32 id : processIds) {
        QString reason;
        if (!NorvaneDebugger::WriteHangDump(id, NorvaneDebugger::CreatePrivateDumpFile(folder, dumpName("Hang", id)), &reason)) {
            fail(QStringLiteral("the hang dump of process %1 could not be written: ").arg(id) + reason);
            all = false;
        }
    }
    return all ? 0 : 1;
}

int crash(const QString& configuration) {
    QFile file(configuration);
    if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("the configuration cannot be read: ") + configuration);
    const QString text = QString::fromUtf8(file.readAll());
    const qint32 id = element(text, "ProcessID").toInt();
    const QString folder = element(text, "OutputDir");
    if (id <= 0) return fail(QStringLiteral("the configuration names no ProcessID: ") + configuration);
    if (!makeFolder(folder)) return fail(QStringLiteral("the configuration's OutputDir cannot be made: ") + folder);
    // One debugger per process: the one attached already writes the dump.
    if (NorvaneDebugger::ProcessIsTraced(id)) return 0;
    if (!NorvaneDebugger::StartCrashModeDebugger(id, QDir(folder).filePath(dumpName("Crash", id))))
        return fail(QStringLiteral("no debugger could attach to process %1").arg(id));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (toolkit::usageRequested(argc, argv,
                                (std::string(kUsage) + "\n"
                                "  -hang  hang dumps of the processes into the folder\n"
                                "  -c     crash mode: the configuration's ProcessID and OutputDir").c_str()))
        return 0;
    if (const char* bad = toolkit::longSwitch(argc, argv)) return toolkit::unknownArgument("Adplus", bad, kUsage);
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    QList<qint32> processIds;
    QString output, configuration;
    bool hangMode = false;
    try {
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            const QString& argument = arguments[i];
            if (argument == QLatin1String("-hang")) hangMode = true;
            else if (argument == QLatin1String("-o") && i + 1 < arguments.size()) output = arguments[++i];
            else if (argument == QLatin1String("-c") && i + 1 < arguments.size()) configuration = arguments[++i];
            else if (argument == QLatin1String("-p"))
                while (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1Char('-'))) processIds << arguments[++i].toInt();
        }
        if (hangMode) return hang(processIds, output);
        if (!configuration.isEmpty()) return crash(configuration);
        return usageError(QStringLiteral("neither -hang nor -c <configuration> was given"));
    } catch (const rt::Error& e) {
        return fail(e.description());
    }
}
