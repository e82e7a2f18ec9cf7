#include "platform/win/ProcessRecord.h"

#include "platform/win/RuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace win::detail {
namespace {

// Fields of /proc/<pid>/stat after the parenthesised program name.
QList<QByteArray> statFields(DWORD pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = f.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return {};
    return line.mid(close + 2).split(' ');
}

QString recordPath(DWORD pid) {
    return runtimeSubfolder(QStringLiteral("processes")) + QLatin1Char('/') + QString::number(pid);
}

}  // namespace

quint64 processStartTime(DWORD pid) {
    const auto fields = statFields(pid);  // field 22 of the whole line is index 19 here
    return fields.size() > 19 ? fields[19].toULongLong() : 0;
}

bool processAlive(DWORD pid, quint64 startTime) {
    // The calling process runs. Its status is asked for each of its windows at every look-up
    // by caption, and reading it sums the times of all its threads.
    if (pid == DWORD(::getpid())) {
        if (startTime == 0) return true;
        // A forked child is another process with its own start.
        static thread_local std::pair<DWORD, quint64> self{0, 0};
        if (self.first != pid) self = {pid, processStartTime(pid)};
        return startTime == self.second;
    }
    const auto fields = statFields(pid);
    if (fields.size() <= 19) return false;
    if (fields[0] == "Z" || fields[0] == "X") return false;
    return startTime == 0 || fields[19].toULongLong() == startTime;
}

qint64 processOwner(DWORD pid) {
    struct stat st {};
    if (::stat(QStringLiteral("/proc/%1").arg(pid).toLocal8Bit().constData(), &st) != 0) return -1;
    return st.st_uid;
}

void recordStartedProcess(DWORD pid) {
    QFile f(recordPath(pid));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(QByteArray::number(processStartTime(pid)));
    // Records of processes that have ended are dropped on the way.
    QDir folder(runtimeSubfolder(QStringLiteral("processes")));
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile old(folder.filePath(name));
        if (old.open(QIODevice::ReadOnly) && !processAlive(name.toUInt(), old.readAll().toULongLong()))
            old.remove();
    }
}

bool wasStartedHere(DWORD pid) {
    QFile f(recordPath(pid));
    if (!f.open(QIODevice::ReadOnly)) return false;
    const quint64 recorded = f.readAll().toULongLong();
    return recorded != 0 && recorded == processStartTime(pid);
}

}  // namespace win::detail
