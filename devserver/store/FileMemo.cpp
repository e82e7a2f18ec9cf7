#include "FileMemo.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace devserver {
namespace {

// Longer than the file system's clock takes to tick, so a change after this has later times.
constexpr qint64 settledNs = 100'000'000;

qint64 nanoseconds(const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

FileMemo::Stamp stampOf(const struct stat& s) {
    return {quint64(s.st_dev), quint64(s.st_ino), qint64(s.st_size), nanoseconds(s.st_mtim), nanoseconds(s.st_ctim)};
}

bool settled(const FileMemo::Stamp& stamp) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now) - std::max(stamp.modifiedNs, stamp.changedNs) > settledNs;
}

// What is left to read of the file, which is expected to hold `expected` bytes: read in
// one call where it does, plainly, without a file object's own look at the file.
QByteArray readToEnd(int fd, qint64 expected) {
    QByteArray content;
    content.resize(qsizetype(std::max<qint64>(expected, 0)) + 1);  // a byte more, to find a file that grew
    qsizetype got = 0;
    for (;;) {
        if (got == content.size()) content.resize(content.size() * 2);
        const ssize_t n = ::read(fd, content.data() + got, size_t(content.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    content.resize(got);
    return content;
}

// Anything else (a pipe a test writes slowly, a device) is read as it comes, and not kept.
std::optional<QByteArray> readUnkept(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace

std::optional<QByteArray> FileMemo::read(const QString& path) const {
    const QByteArray name = QFile::encodeName(path);
    struct stat now {};
    if (::stat(name.constData(), &now) != 0) return std::nullopt;
    if (!S_ISREG(now.st_mode)) return readUnkept(path);
    Shard& shard = shardOf(path);
    {
        std::shared_lock lock(shard.mutex);
        const auto kept = shard.kept.constFind(path);
        if (kept != shard.kept.cend() && kept->stamp == stampOf(now)) return kept->content;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    const QByteArray content = readToEnd(fd, opened.st_size);
    ::close(fd);
    const Stamp stamp = stampOf(opened);
    std::lock_guard lock(shard.mutex);
    if (S_ISREG(opened.st_mode) && stamp.size <= keptBytes && content.size() == stamp.size && settled(stamp)) shard.kept.insert(path, {stamp, content});
    else shard.kept.remove(path);
    return content;
}

void FileMemo::forget(const QString& path) const {
    Shard& shard = shardOf(path);
    std::lock_guard lock(shard.mutex);
    shard.kept.remove(path);
}

}  // namespace devserver
