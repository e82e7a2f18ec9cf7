#include "platform/win/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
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

// A temporary of the file with this prefix ("<file>."): six characters of the alphabet
// temporaryName draws from follow, so that every temporary a killed writer left is found
// again, whatever the draw.
bool isTemporaryOf(QByteArrayView name, QByteArrayView prefix) {
    if (name.size() != prefix.size() + kTemporarySuffix || !name.startsWith(prefix)) return false;
    const QByteArrayView suffix = name.sliced(prefix.size());
    return std::all_of(suffix.begin(), suffix.end(),
                       [](char c) { return c != 0 && std::strchr(kSuffixCharacters, c) != nullptr; });
}

// A writer holds a lock on its temporary until it has renamed it, and the kernel drops
// that lock when the writer dies: a temporary nobody holds was left by a dead writer.
void removeStaleTemporaries(const QFileInfo& info) {
    const QByteArray prefix = QFile::encodeName(info.fileName()) + '.';
    DIR* folder = ::opendir(QFile::encodeName(info.absolutePath()).constData());
    if (!folder) return;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_type == DT_DIR || !isTemporaryOf(entry->d_name, prefix)) continue;
        const int fd = ::openat(::dirfd(folder), entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlinkat(::dirfd(folder), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(folder);
}

// Listing a folder at every replace is dear where the folder holds many files, and once
// per file and process is enough: what a writer killed before the search left is gone
// then, and a writer of this process cannot die while the process lives. What another
// process leaves when it is killed later goes at the next process's first replace.
bool firstReplaceOf(const QString& absolutePath) {
    static std::mutex guard;
    static QSet<QString> searched;
    const std::lock_guard lock(guard);
    if (searched.contains(absolutePath)) return false;
    searched.insert(absolutePath);
    return true;
}

// True when the file's next bytes are these: read a block at a time, so that a file that
// differs early is not read whole, nor a large one held twice in memory.
bool readsAs(int fd, QByteArrayView expected) {
    constexpr qsizetype kBlock = 64 * 1024;
    char block[kBlock];
    while (!expected.isEmpty()) {
        const ssize_t n = ::read(fd, block, size_t(std::min(kBlock, expected.size())));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || std::memcmp(block, expected.data(), size_t(n)) != 0) return false;
        expected = expected.sliced(n);
    }
    return true;
}

// True when the target is already what a replace would leave: a regular file of this
// writer with no other name (a replace would give it an inode of its own), holding these
// very bytes; a replaced file keeps its mode, so that agrees too. Its time is set to now
// as a write's would be (readers compare files by it) and its bytes are synced, in case
// the writer that put them there did not. Only a file of the same size is read, and only
// as far as its first differing block.
bool alreadyHolds(const QByteArray& target, const struct stat& existing, const QByteArray& content) {
    if (!S_ISREG(existing.st_mode) || existing.st_size != content.size() || existing.st_nlink != 1 ||
        existing.st_uid != ::geteuid())
        return false;
    const int fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat opened {};
    char beyond;
    const bool same = ::fstat(fd, &opened) == 0 && opened.st_ino == existing.st_ino && opened.st_dev == existing.st_dev &&
                      opened.st_size == content.size() && readsAs(fd, content) && ::read(fd, &beyond, 1) == 0 &&
                      ::futimens(fd, nullptr) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    return same;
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
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(path);
    if (firstReplaceOf(info.absoluteFilePath())) removeStaleTemporaries(info);
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0 && alreadyHolds(target, existing, content)) return true;
    // A replaced file keeps its mode; a link is replaced by a file with the mode of the one it names.
    const mode_t mode = ::stat(target.constData(), &existing) == 0 ? (existing.st_mode & 07777) : kPrivateFile;
    QByteArray temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) return false;
    const bool written = writeAll(fd, content) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0 &&
                         ::rename(temporary.constData(), target.constData()) == 0;
    if (!written) ::unlink(temporary.constData());
    ::close(fd);
    if (written) syncFolder(info.absolutePath());
    return written;
}

}  // namespace win
