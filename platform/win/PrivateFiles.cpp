#include "platform/win/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {
namespace {

constexpr mode_t kPrivateFile = 0600;
constexpr mode_t kPrivateFolder = 0700;
constexpr int kTemporarySuffix = 6;

const char kSuffixCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

QByteArray temporaryName(const QByteArray& target) {
    QByteArray name = target + '.';
    for (int i = 0; i < kTemporarySuffix; ++i)
        name += kSuffixCharacters[QRandomGenerator::global()->bounded(int(sizeof kSuffixCharacters - 1))];
    return name;
}

// A temporary's suffix: six characters of the alphabet temporaryName draws from, so that
// every temporary a killed writer left is found again, whatever the draw.
bool isTemporarySuffix(const QString& suffix) {
    if (suffix.size() != kTemporarySuffix) return false;
    return std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
        return c.unicode() != 0 && c.unicode() < 128 && std::strchr(kSuffixCharacters, char(c.unicode())) != nullptr;
    });
}

// A writer holds a lock on its temporary until it has renamed it, and the kernel drops
// that lock when the writer dies: a temporary nobody holds was left by a dead writer.
void removeStaleTemporaries(const QString& path) {
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QLatin1Char('.');
    const QDir folder = info.absoluteDir();
    const QStringList candidates =
        folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        if (!name.startsWith(prefix) || !isTemporarySuffix(name.mid(prefix.size()))) continue;
        const QByteArray full = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(full.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(full.constData());
        ::close(fd);
    }
}

// A new temporary beside the target, open for writing and locked.
int createTemporary(const QByteArray& target, QByteArray& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(target);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        struct stat st {};
        // A cleaner may have taken the file between its creation and the lock.
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        ::close(fd);
    }
    return -1;
}

bool writeAll(int fd, const QByteArray& content) {
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, size_t(content.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool makePrivateFolder(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir()) return true;
    const QString parent = QFileInfo(clean).path();
    if (parent != clean && !makePrivateFolder(parent)) return false;
    const QByteArray name = QFile::encodeName(clean);
    if (::mkdir(name.constData(), kPrivateFolder) == 0) {
        ::chmod(name.constData(), kPrivateFolder);  // a umask may only take bits away; keep exactly 0700
        return true;
    }
    return errno == EEXIST && QFileInfo(clean).isDir();
}

bool openPrivate(QFile& file, QIODevice::OpenMode mode) {
    const bool creates = (mode & (QIODevice::WriteOnly | QIODevice::Append)) && !(mode & QIODevice::ExistingOnly);
    if (creates) {
        const QByteArray name = QFile::encodeName(file.fileName());
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
        if (fd >= 0) {
            ::fchmod(fd, kPrivateFile);
            ::close(fd);
        }
    }
    return file.open(mode);
}

Appended appendPrivate(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
        if (fd >= 0) ::fchmod(fd, kPrivateFile);
        else if (errno == EEXIST) fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    }
    if (fd < 0) return Appended::NotOpened;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += n;
    }
    ::close(fd);
    return written == bytes.size() ? Appended::Whole : Appended::Short;
}

bool replaceFileAtomically(const QString& path, const QByteArray& content) {
    if (path.isEmpty()) return false;
    const QByteArray target = QFile::encodeName(path);
    removeStaleTemporaries(path);
    struct stat existing {};
    const mode_t mode = ::stat(target.constData(), &existing) == 0 ? (existing.st_mode & 07777) : kPrivateFile;
    QByteArray temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) return false;
    const bool written = writeAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0 &&
                         ::rename(temporary.constData(), target.constData()) == 0;
    if (!written) ::unlink(temporary.constData());
    ::close(fd);
    if (written) syncFolder(QFileInfo(path).absolutePath());
    return written;
}

}  // namespace win
