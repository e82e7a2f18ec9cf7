#include "DbgController.h"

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
#include <zlib.h>

namespace NorvaneDebugger {

namespace {

constexpr int kHangDumpTimeoutMs = 120000;

// The faults a crash-mode debugger stops at; every other signal passes untouched.
const char* const kFaultSignals = "SIGSEGV SIGBUS SIGILL SIGFPE SIGABRT";

QStringList gdbArguments(qint32 processId) {
    return {QStringLiteral("-q"), QStringLiteral("-nx"), QStringLiteral("-batch"), QStringLiteral("-p"),
            QString::number(processId)};
}

void addCommand(QStringList& arguments, const QString& command) {
    arguments << QStringLiteral("-ex") << command;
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
    addCommand(arguments, QStringLiteral("gcore ") + dumpFile);
    // Detaching hands the fault back to the process, which then ends as it would have.
    addCommand(arguments, QStringLiteral("detach"));
    QProcess debugger;
    debugger.setProgram(QStringLiteral("gdb"));
    debugger.setArguments(arguments);
    debugger.setStandardOutputFile(QProcess::nullDevice());
    debugger.setStandardErrorFile(QProcess::nullDevice());
    if (debugger.startDetached()) return true;
    QFile::remove(dumpFile);
    return false;
}

bool ProcessIsTraced(qint32 processId) {
    QFile status(QStringLiteral("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("TracerPid:")) return line.mid(10).trimmed().toLongLong() != 0;
    return false;
}

namespace {

constexpr int kDontDump = 16;  // MADV_DONTDUMP
constexpr int kDoDump = 17;    // MADV_DODUMP

// The process's anonymous mappings that hold no page yet (address space it reserved, or
// allocated and never touched), each as "<start>, <length>". gdb would write each out whole,
// as zeros: an editor's core grew to gigabytes that way. Mappings the process keeps out of its
// own cores are left as they are.
QStringList untouchedRegions(qint32 processId) {
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(processId));
    if (!smaps.open(QIODevice::ReadOnly)) return {};
    QStringList regions;
    QString region;
    bool untouched = false;
    const auto endMapping = [&](bool excluded) {
        if (!region.isEmpty() && untouched && !excluded) regions << region;
        region.clear();
    };
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
            endMapping(false);
            const QList<QByteArray> bounds = fields[0].split('-');
            const bool anonymous = fields.size() == 5 && fields[4] == "0";
            untouched = anonymous && bounds.size() == 2;
            if (untouched)
                region = QStringLiteral("0x%1, %2").arg(QString::fromLatin1(bounds[0]))
                             .arg(bounds[1].toULongLong(nullptr, 16) - bounds[0].toULongLong(nullptr, 16));
        } else if ((fields[0] == "Rss:" || fields[0] == "Swap:") && fields.size() >= 2 && fields[1] != "0") {
            untouched = false;
        } else if (fields[0] == "VmFlags:") {
            endMapping(fields.contains("dd"));
        }
    }
    endMapping(false);
    return regions;
}

constexpr unsigned kFileBackedMappings = 0x4 | 0x8;  // the coredump filter's private and shared file bits

// Keeps mapped files out of the cores gdb writes of the process while it lives; the filter it
// had is given back when it goes.
class AnonymousOnlyFilter {
public:
    explicit AnonymousOnlyFilter(qint32 processId) : m_path(QStringLiteral("/proc/%1/coredump_filter").arg(processId)) {
        QFile file(m_path);
        bool read = false;
        if (file.open(QIODevice::ReadOnly)) m_before = file.readAll().trimmed().toUInt(&read, 16);
        if (read && (m_before & kFileBackedMappings)) m_changed = write(m_before & ~kFileBackedMappings);
    }
    ~AnonymousOnlyFilter() {
        if (m_changed) write(m_before);
    }

private:
    bool write(unsigned filter) const {
        QFile file(m_path);
        return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write("0x" + QByteArray::number(filter, 16)) > 0;
    }
    QString m_path;
    unsigned m_before = 0;
    bool m_changed = false;
};

void adviseRegions(QStringList& arguments, const QStringList& regions, int advice) {
    for (const QString& region : regions)
        addCommand(arguments, QStringLiteral("call (int)madvise(%1, %2)").arg(region).arg(advice));
}

// Streams the raw core into the dump file as gzip; the raw core goes as soon as it is read.
bool compressCore(const QString& corePath, const QString& dumpFile) {
    QFile core(corePath);
    const bool opened = core.open(QIODevice::ReadOnly);
    const int fd = ::open(QFile::encodeName(dumpFile).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    gzFile out = fd < 0 ? nullptr : gzdopen(fd, "wb");
    if (!out && fd >= 0) ::close(fd);
    bool written = opened && out;
    constexpr qint64 kPiece = 1 << 20;
    while (written && !core.atEnd()) {
        const QByteArray piece = core.read(kPiece);
        written = !piece.isEmpty() && gzwrite(out, piece.constData(), unsigned(piece.size())) == int(piece.size());
    }
    core.remove();
    return (!out || gzclose(out) == Z_OK) && written;
}

}  // namespace

bool WriteHangDump(qint32 processId, const QString& dumpFile, QString* reason) {
    const auto fail = [&](const QString& why) {
        QFile::remove(dumpFile);
        if (reason) *reason = why;
        return false;
    };
    const QFileInfo target(dumpFile);
    QString corePath;
    try {
        corePath = CreatePrivateDumpFile(target.absolutePath(), QLatin1Char('.') + target.fileName() + QStringLiteral(".core"));
    } catch (const rt::Error& e) {
        return fail(e.description());
    }
    // Untouched mappings are kept out of the core while it is written, and given back after.
    const QStringList regions = untouchedRegions(processId);
    QStringList arguments = gdbArguments(processId);
    adviseRegions(arguments, regions, kDontDump);
    addCommand(arguments, QStringLiteral("gcore ") + corePath);
    adviseRegions(arguments, regions, kDoDump);
    const AnonymousOnlyFilter filter(processId);
    QProcess debugger;
    debugger.start(QStringLiteral("gdb"), arguments);
    const bool finished = debugger.waitForFinished(kHangDumpTimeoutMs);
    if (!finished) {
        debugger.kill();
        debugger.waitForFinished();
    }
    if (!finished || QFile(corePath).size() == 0) {
        QFile::remove(corePath);
        return fail(QStringLiteral("gdb wrote no core of process %1").arg(processId));
    }
    if (!compressCore(corePath, dumpFile))
        return fail(QStringLiteral("the core of process %1 could not be compressed into ").arg(processId) + dumpFile);
    const qint64 size = QFileInfo(dumpFile).size();
    if (size > kMostDumpBytes)
        return fail(QStringLiteral("the dump of process %1 is %2 bytes compressed, over the %3-byte cap; it was not kept")
                        .arg(processId)
                        .arg(size)
                        .arg(kMostDumpBytes));
    return true;
}

QString DbgController::newDumpFile(const QString& kind, qint32 processId) const {
    return CreatePrivateDumpFile(m_outputFolder, m_outputPrefix + QLatin1Char('_') + kind + QStringLiteral("_PID_") +
                                                     QString::number(processId) + QLatin1Char('_') +
                                                     rt::now().toString(QStringLiteral("yyyyMMdd_hhmmsszzz")) +
                                                     QStringLiteral(".dmp"));
}

void DbgController::AttachToProcess(qint32& processId) {
    requireLogin();
    if (!StartCrashModeDebugger(processId, newDumpFile(QStringLiteral("Crash"), processId)))
        rt::raise(rt::err::CannotCreateObject, QStringLiteral("Unable to start the debugger."));
}

void DbgController::GenerateHangDump(QList<qint32>& processIds) {
    requireLogin();
    for (const qint32 processId : processIds) {
        QString reason;
        if (!WriteHangDump(processId, newDumpFile(QStringLiteral("Hang"), processId), &reason))
            rt::raise(rt::err::PathFileAccessError,
                      QStringLiteral("Unable to write a hang dump of process %1: ").arg(processId) + reason);
    }
}

void RegisterDbgController() {
    com::registerClass(QLatin1String(kDbgControllerProgId), QString(), [] { return std::make_shared<DbgController>(); });
}

}  // namespace NorvaneDebugger
