#include "FileMemo.h"

#include <QFile>
#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace devserver {
namespace {

// Larger files (documents, contact lists, audio) are read when asked for, and not held.
constexpr qint64 keptBytes = 64 << 10;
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
    QFile file;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    const QByteArray content = file.readAll();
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
