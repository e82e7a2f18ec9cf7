#include "DbgController.h"
#include "HeldProcessDumpScript.h"

#include "platform/com/Factory.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Error.h"
#include "shared/clientutil/BuiltInSecrets.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace NorvaneDebugger {

namespace {

// The faults a crash-mode debugger stops at; every other signal passes untouched.
const char* const kFaultSignals = "SIGSEGV SIGBUS SIGILL SIGFPE SIGABRT";

QStringList gdbArguments(qint32 processId) {
    return {QStringLiteral("-q"), QStringLiteral("-nx"), QStringLiteral("-batch"), QStringLiteral("-p"),
            QString::number(processId)};
}

void addCommand(QStringList& arguments, const QString& command) {
    arguments << QStringLiteral("-ex") << command;
}

QString hexOf(const QByteArray& text) { return QString::fromLatin1(text.toHex()); }

// gdb's commands that write the dump of the process it holds stopped into the file
// (HeldProcessDump.py); `callInto` lets it run calls in the process to keep untouched memory
// out of the core.
QStringList dumpCommands(const QString& dumpFile, bool callInto) {
    QStringList arguments;
    addCommand(arguments, QStringLiteral("python exec(bytes.fromhex('%1').decode())").arg(hexOf(kHeldProcessDumpScript)));
    addCommand(arguments, QStringLiteral("python quillon_dump(bytes.fromhex('%1').decode(), %2, %3)")
                              .arg(hexOf(QFile::encodeName(dumpFile)))
                              .arg(kMostDumpBytes)
                              .arg(callInto ? QStringLiteral("True") : QStringLiteral("False")));
    return arguments;
}

// A process stopped by a signal (kill -STOP, a hang held for support) has that stop pending
// in every thread: a call run in it is interrupted by it, and the process does not survive
// the unwinding. Such a process is dumped without any call into it.
bool stoppedBySignal(qint32 processId) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end > 0 && line.mid(end + 1).trimmed().startsWith('T');
}

}  // namespace

void DbgController::SetLogin(const QString& accessCode) {
    // The code is compared only: it is neither kept nor traced.
    m_loggedIn = accessCode == builtinsecrets::BuiltInSecret(modAppTrace::AppPath(), QLatin1String(kAccessCodeSetting),
                                                             QLatin1String(kShippedAccessCode));
}

void DbgController::requireLogin() const {
    if (!m_loggedIn) rt::raise(rt::err::PermissionDenied, QStringLiteral("The debugger access code was not accepted."));
    if (m_outputFolder.isEmpty() || !QDir(m_outputFolder).exists())
        rt::raise(rt::err::PathNotFound, QStringLiteral("Dump folder not found: ") + m_outputFolder);
}

// The file is made here, empty and private, because gdb keeps the mode of a file it overwrites.
QString CreatePrivateDumpFile(const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) rt::raise(rt::err::PathFileAccessError, QStringLiteral("Unable to create dump file ") + path);
    ::close(fd);
    return path;
}

bool StartCrashModeDebugger(qint32 processId, const QString& dumpFile) {
    QStringList arguments = gdbArguments(processId);
    addCommand(arguments, QStringLiteral("handle all nostop noprint pass"));
    addCommand(arguments, QStringLiteral("handle %1 stop print pass").arg(QLatin1String(kFaultSignals)));
    addCommand(arguments, QStringLiteral("continue"));
    // A process that ended without a fault leaves no dump: the file goes.
    arguments += dumpCommands(dumpFile, true);
    // Detaching hands the fault back to the process, which then ends as it would have.
    addCommand(arguments, QStringLiteral("detach"));
    QProcess debugger;
    debugger.setProgram(QStringLiteral("gdb"));
    debugger.setArguments(arguments);
    debugger.setStandardOutputFile(QProcess::nullDevice());
    debugger.setStandardErrorFile(QProcess::nullDevice());
    return debugger.startDetached();
}

bool ProcessIsTraced(qint32 processId) {
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("TracerPid:")) return line.mid(10).trimmed().toLongLong() != 0;
    return false;
}

QStringList DumpNowArguments(qint32 processId, const QString& dumpFile) {
    return gdbArguments(processId) + dumpCommands(dumpFile, !stoppedBySignal(processId));
}

bool WriteHangDump(qint32 processId, const QString& dumpFile, QString* reason) {
    QProcess debugger;
    debugger.setProcessChannelMode(QProcess::MergedChannels);
    debugger.start(QStringLiteral("gdb"), DumpNowArguments(processId, dumpFile));
    const bool finished = debugger.waitForFinished(kDumpTimeoutMs);
    if (!finished) {
        debugger.kill();
        debugger.waitForFinished();
    }
    QString told;
    for (const QByteArray& line : debugger.readAll().split('\n'))
        if (line.startsWith("quillon-dump: ")) told = QString::fromUtf8(line.mid(14)).trimmed();
    if (finished && told.isEmpty() && QFileInfo(dumpFile).size() > 0) return true;
    const QFileInfo target(dumpFile);
    QFile::remove(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".core"));
    QFile::remove(dumpFile);
    if (reason)
        *reason = !told.isEmpty() ? told
                  : finished      ? QStringLiteral("gdb wrote no dump of process %1").arg(processId)
                                  : QStringLiteral("the dump of process %1 took over %2 seconds").arg(processId).arg(kDumpTimeoutMs / 1000);
    return false;
}

QString DbgController::dumpFileName(const QString& kind, qint32 processId) const {
    return m_outputPrefix + QLatin1Char('_') + kind + QStringLiteral("_PID_") + QString::number(processId) + QLatin1Char('_') +
           rt::now().toString(QStringLiteral("yyyyMMdd_hhmmsszzz")) + QStringLiteral(".dmp");
}

void DbgController::AttachToProcess(qint32& processId) {
    requireLogin();
    if (!StartCrashModeDebugger(processId, QDir(m_outputFolder).filePath(dumpFileName(QStringLiteral("Crash"), processId))))
        rt::raise(rt::err::CannotCreateObject, QStringLiteral("Unable to start the debugger."));
}

void DbgController::GenerateHangDump(QList<qint32>& processIds) {
    requireLogin();
    for (const qint32 processId : processIds) {
        QString reason;
        if (!WriteHangDump(processId, CreatePrivateDumpFile(m_outputFolder, dumpFileName(QStringLiteral("Hang"), processId)), &reason))
            rt::raise(rt::err::PathFileAccessError,
                      QStringLiteral("Unable to write a hang dump of process %1: ").arg(processId) + reason);
    }
}

void RegisterDbgController() {
    com::registerClass(QLatin1String(kDbgControllerProgId), QString(), [] { return std::make_shared<DbgController>(); });
}

}  // namespace NorvaneDebugger
