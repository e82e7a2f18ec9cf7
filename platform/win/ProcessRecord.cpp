#include "platform/win/ProcessRecord.h"

#include "platform/win/RuntimeFolder.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win::detail {
namespace {

// The state and the start time (field 22) of /proc/<pid>/stat, taken from one read of the
// line without splitting it: a window's life is asked this at each look-up of it, and every
// trace line looks up the tracer's window.
struct StatLine {
    char state = 0;
    quint64 startTime = 0;
};

std::optional<StatLine> statLine(DWORD pid) {
    char name[40];
    std::snprintf(name, sizeof name, "/proc/%u/stat", unsigned(pid));
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char buffer[2048];
    ssize_t n;
    do n = ::read(fd, buffer, sizeof buffer);
    while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n <= 0) return std::nullopt;
    const QByteArrayView line(buffer, n);
    const qsizetype close = line.lastIndexOf(')');  // the program's name may hold one too
    if (close < 0) return std::nullopt;
    StatLine stat;
    // The fields after the parenthesised name, from the state (0) to the start time (19).
    for (qsizetype at = close + 2, index = 0; at < line.size(); ++index) {
        qsizetype end = line.indexOf(' ', at);
        if (end < 0) end = line.size();
        const QByteArrayView field = line.sliced(at, end - at);
        if (index == 0) stat.state = field.isEmpty() ? 0 : field.front();
        if (index == 19) {
            stat.startTime = field.toULongLong();
            return stat;
        }
        at = end + 1;
    }
    return std::nullopt;
}

QString recordPath(DWORD pid) {
    return runtimeSubfolder(QStringLiteral("processes")) + QLatin1Char('/') + QString::number(pid);
}

}  // namespace

quint64 processStartTime(DWORD pid) {
    const auto stat = statLine(pid);
    return stat ? stat->startTime : 0;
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
    const auto stat = statLine(pid);
    if (!stat || stat->state == 'Z' || stat->state == 'X') return false;
    return startTime == 0 || stat->startTime == startTime;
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
