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
#include <poll.h>
#include <sys/syscall.h>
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

std::optional<StatLine> statOf(int fd) {
    if (fd < 0) return std::nullopt;
    char buffer[2048];
    ssize_t n;
    do n = ::pread(fd, buffer, sizeof buffer, 0);
    while (n < 0 && errno == EINTR);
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

int openStat(DWORD pid) {
    char name[40];
    std::snprintf(name, sizeof name, "/proc/%u/stat", unsigned(pid));
    return ::open(name, O_RDONLY | O_CLOEXEC);
}

std::optional<StatLine> statLine(DWORD pid) {
    const int fd = openStat(pid);
    const auto stat = statOf(fd);
    if (fd >= 0) ::close(fd);
    return stat;
}

bool running(const std::optional<StatLine>& stat) { return stat && stat->state != 'Z' && stat->state != 'X'; }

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
    return running(stat) && (startTime == 0 || stat->startTime == startTime);
}

// A pidfd names the process itself, never a later one of the same id, and tells its end by
// becoming readable: asking is one poll, where reading its stat line builds the whole line.
// Where the kernel offers none, the stat entry is kept open instead.
ProcessWatch::ProcessWatch(DWORD pid) : m_fd(int(::syscall(SYS_pidfd_open, pid_t(pid), 0))) {
    if (m_fd < 0 && errno != ESRCH) {
        m_fd = openStat(pid);
        m_isStat = true;
    }
}

ProcessWatch::~ProcessWatch() {
    if (m_fd >= 0) ::close(m_fd);
}

ProcessWatch::ProcessWatch(ProcessWatch&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_isStat(other.m_isStat) {}

ProcessWatch& ProcessWatch::operator=(ProcessWatch&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_isStat = other.m_isStat;
    }
    return *this;
}

// Once the process has been collected its entry answers no more, whoever has its id now.
bool ProcessWatch::alive() const {
    if (m_fd < 0) return false;
    if (m_isStat) return running(statOf(m_fd));
    pollfd ended{m_fd, POLLIN, 0};
    int ready;
    do ready = ::poll(&ended, 1, 0);
    while (ready < 0 && errno == EINTR);
    return ready == 0;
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
