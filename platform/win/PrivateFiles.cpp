#include "platform/win/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <mutex>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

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

namespace {

constexpr mode_t kPrivateFile = 0600;
constexpr mode_t kPrivateFolder = 0700;
constexpr int kTemporarySuffix = 6;

const char kSuffixCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// "<file>.XXXXXX" beside the file, or hidden, ".<file>.XXXXXX", for a folder that keeps spares.
QByteArray temporaryName(const QByteArray& target, bool hidden) {
    const qsizetype slash = target.lastIndexOf('/') + 1;
    QByteArray name = hidden ? target.left(slash) + '.' + target.mid(slash) + '.' : target + '.';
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

// The names a folder held when this process first replaced a file in it that may be a
// temporary ("<name>.XXXXXX"), by what comes before their six characters: listed once a
// folder, where a listing at each file's first replace costs what the folder holds, many
// times over. A temporary left later by another process goes at the next process's start.
QByteArrayList takeTemporaryNames(const QByteArray& folder, const QByteArray& prefix, const QByteArray& hidden) {
    static std::mutex guard;
    static QHash<QByteArray, QHash<QByteArray, QByteArrayList>> listed;
    const std::lock_guard lock(guard);
    const bool first = !listed.contains(folder);
    QHash<QByteArray, QByteArrayList>& names = listed[folder];
    if (first)
        if (DIR* opened = ::opendir(folder.constData())) {
            while (const dirent* entry = ::readdir(opened)) {
                const QByteArrayView name(entry->d_name);
                if (entry->d_type != DT_DIR && name.size() > kTemporarySuffix + 1 &&
                    isTemporaryOf(name, name.first(name.size() - kTemporarySuffix)) && name[name.size() - kTemporarySuffix - 1] == '.')
                    names[name.first(name.size() - kTemporarySuffix).toByteArray()] << name.toByteArray();
            }
            ::closedir(opened);
        }
    QByteArrayList taken = names.take(prefix);
    if (!hidden.isEmpty()) taken += names.take(hidden);
    return taken;
}

// A writer holds a lock on its temporary until it has renamed it, and the kernel drops
// that lock when the writer dies: a temporary nobody holds was left by a dead writer.
// Hidden ones too where the folder keeps spares: elsewhere ".<file>.hidden" is the file's
// hidden mark, which a hidden temporary's name would match.
void removeStaleTemporaries(const QFileInfo& info, bool hiddenToo) {
    const QByteArray prefix = QFile::encodeName(info.fileName()) + '.', folder = QFile::encodeName(info.absolutePath()) + '/';
    for (const QByteArray& name : takeTemporaryNames(folder, prefix, hiddenToo ? '.' + prefix : QByteArray())) {
        const QByteArray path = folder + name;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.constData());
        ::close(fd);
    }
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
bool alreadyHolds(const QByteArray& target, const struct stat& existing, const QByteArray& content, Replace how) {
    if (!S_ISREG(existing.st_mode) || existing.st_size != content.size() || existing.st_nlink != 1 ||
        existing.st_uid != ::geteuid())
        return false;
    const int fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat opened {};
    char beyond;
    const bool same = ::fstat(fd, &opened) == 0 && opened.st_ino == existing.st_ino && opened.st_dev == existing.st_dev &&
                      opened.st_size == content.size() && readsAs(fd, content) && ::read(fd, &beyond, 1) == 0 &&
                      ::futimens(fd, nullptr) == 0 && (how == Replace::AtomicOnly || ::fsync(fd) == 0);
    ::close(fd);
    return same;
}

// A new temporary beside the target, open for writing and locked; `created` is given the
// mode it was made with (0600, less what the umask takes).
int createTemporary(const QByteArray& target, QByteArray& name, mode_t* created = nullptr, bool hidden = false) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(target, hidden);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        struct stat st {};
        // A cleaner may have taken the file between its creation and the lock.
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            if (created) *created = st.st_mode & 07777;
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

void syncFolderNow(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The folders whose sync this thread's batches have put off, and how deep they nest.
struct PutOffSyncs {
    int batches = 0;
    QSet<QString> folders;
};
thread_local PutOffSyncs putOff;

void syncFolder(const QString& folder) {
    if (putOff.batches > 0) putOff.folders.insert(folder);
    else syncFolderNow(folder);
}

// Appends go through descriptors kept open in append mode, one per file, while the file
// at the path is still the one opened: a file held open keeps its inode number, so a
// file that was rotated or removed and made again has another and is opened afresh.
struct KeptAppend {
    int fd;
    dev_t device;
    ino_t inode;
};
constexpr int kKeptAppends = 16;  // the logs a process writes; more close them all

std::mutex& appendGuard() {
    static std::mutex guard;
    return guard;
}

QHash<QByteArray, KeptAppend>& keptAppends() {
    static QHash<QByteArray, KeptAppend> kept;
    return kept;
}

int openForAppend(const QByteArray& name) {
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
        if (fd >= 0) ::fchmod(fd, kPrivateFile);
        else if (errno == EEXIST) fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    }
    return fd;
}

// The descriptor to append to the file at this path with; under appendGuard.
int appendDescriptor(const QByteArray& name) {
    QHash<QByteArray, KeptAppend>& kept = keptAppends();
    struct stat now {};
    const bool exists = ::stat(name.constData(), &now) == 0;
    if (const auto found = kept.find(name); found != kept.end()) {
        if (exists && found->device == now.st_dev && found->inode == now.st_ino) return found->fd;
        ::close(found->fd);
        kept.erase(found);
    }
    const int fd = openForAppend(name);
    struct stat opened {};
    if (fd < 0 || ::fstat(fd, &opened) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    if (kept.size() >= kKeptAppends) {
        for (const KeptAppend& other : std::as_const(kept)) ::close(other.fd);
        kept.clear();
    }
    kept.insert(name, {fd, opened.st_dev, opened.st_ino});
    return fd;
}

// The source's bytes into the empty file `to`: a clone shares the blocks where the file
// system can, an in-kernel copy avoids the trip through this process, and where neither
// is offered the bytes are read and written.
bool copyContent(int from, int to) {
    if (::ioctl(to, FICLONE, from) == 0) return true;
    while (true) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (n == 0) return true;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;  // not offered here: the offsets stand where the copy left them
    }
    char block[64 * 1024];
    while (true) {
        const ssize_t n = ::read(from, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(to, QByteArray::fromRawData(block, n))) return false;
    }
}

// The spares kept, by the file each is beside, and the folders below which they are kept.
struct Spares {
    std::mutex guard;
    QList<QByteArray> folders;  // each ending in '/'
    QHash<QByteArray, QByteArray> ofTarget;
};

Spares& spares() {
    static Spares kept;
    return kept;
}

constexpr qint64 kSpareAtMost = 1 << 20;  // a spare of a larger file would hold too much disk

bool sparesKeptFor(const QByteArray& absoluteTarget) {
    const std::lock_guard lock(spares().guard);
    return std::any_of(spares().folders.begin(), spares().folders.end(),
                       [&](const QByteArray& folder) { return absoluteTarget.startsWith(folder); });
}

// Only an own file with no other name is swapped away as a spare: writing over one with
// another name would change what that name holds.
bool makesASpare(const struct stat& existing, const QByteArray& content) {
    return S_ISREG(existing.st_mode) && existing.st_nlink == 1 && existing.st_uid == ::geteuid() &&
           existing.st_size <= kSpareAtMost && content.size() <= kSpareAtMost;
}

// The file's spare, open for writing and locked as a new temporary is; -1 when it has
// none, or the one it had is gone or has another name now. A spare still locked by the
// writer that made it the file, before another's replace swapped it out, is let go.
int takeSpare(const QByteArray& target, QByteArray& name, mode_t* created) {
    {
        const std::lock_guard lock(spares().guard);
        name = spares().ofTarget.take(target);
    }
    if (name.isEmpty()) return -1;
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat st {};
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) {
        *created = st.st_mode & 07777;
        return fd;
    }
    if (fd >= 0 || errno != ENOENT) ::unlink(name.constData());
    if (fd >= 0) ::close(fd);
    return -1;
}

void keepSpare(const QByteArray& target, const QByteArray& name) {
    const std::lock_guard lock(spares().guard);
    if (spares().ofTarget.contains(target)) ::unlink(name.constData());
    else spares().ofTarget.insert(target, name);
}

// The temporary moved into the file's place: swapped with the file where a spare is to be
// kept (the file's old inode then under the temporary's name), else renamed over it, as also
// where the file system cannot swap or the file went meanwhile.
enum class Placed { Swapped, Renamed, Failed };
Placed moveIntoPlace(const QByteArray& temporary, const QByteArray& target, bool swap) {
    if (swap) {
        if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0)
            return Placed::Swapped;
        if (errno != EINVAL && errno != ENOSYS && errno != ENOENT) return Placed::Failed;
    }
    return ::rename(temporary.constData(), target.constData()) == 0 ? Placed::Renamed : Placed::Failed;
}

}  // namespace

std::vector<bool> copyFilesDurably(const std::vector<std::pair<QString, QString>>& copies) {
    struct Pending {
        int fd;
        QByteArray temporary, target;
    };
    std::vector<Pending> pending(copies.size(), Pending{-1, {}, {}});
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const int from = ::open(QFile::encodeName(copies[i].first).constData(), O_RDONLY | O_CLOEXEC);
        struct stat source {};
        Pending& copy = pending[i];
        copy.target = QFile::encodeName(copies[i].second);
        if (from >= 0 && ::fstat(from, &source) == 0 && (copy.fd = createTemporary(copy.target, copy.temporary)) >= 0 &&
            (!copyContent(from, copy.fd) || ::fchmod(copy.fd, source.st_mode & 07777) != 0)) {
            ::unlink(copy.temporary.constData());
            ::close(copy.fd);
            copy.fd = -1;
        }
        if (from >= 0) ::close(from);
        // Its write-back starts now, beside the next copy's.
        if (copy.fd >= 0) ::sync_file_range(copy.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    std::vector<bool> made(copies.size(), false);
    QSet<QString> folders;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        Pending& copy = pending[i];
        if (copy.fd < 0) continue;
        made[i] = ::fsync(copy.fd) == 0 && ::rename(copy.temporary.constData(), copy.target.constData()) == 0;
        if (!made[i]) ::unlink(copy.temporary.constData());
        ::close(copy.fd);
        if (made[i]) folders.insert(QFileInfo(copies[i].second).absolutePath());
    }
    for (const QString& folder : std::as_const(folders)) syncFolder(folder);
    return made;
}

ReplaceBatch::ReplaceBatch() { ++putOff.batches; }

ReplaceBatch::~ReplaceBatch() {
    if (--putOff.batches > 0) return;
    for (const QString& folder : std::as_const(putOff.folders)) syncFolderNow(folder);
    putOff.folders.clear();
}

SparesKeptBelow::SparesKeptBelow(const QString& folder)
    : m_folder(QFile::encodeName(QDir::cleanPath(QDir(folder).absolutePath())) + '/') {
    const std::lock_guard lock(spares().guard);
    spares().folders.append(m_folder);
}

SparesKeptBelow::~SparesKeptBelow() {
    const std::lock_guard lock(spares().guard);
    spares().folders.removeOne(m_folder);
    spares().ofTarget.removeIf([this](const auto& kept) {
        if (!kept.key().startsWith(m_folder)) return false;
        ::unlink(kept.value().constData());
        return true;
    });
}

bool makePrivateFolder(const QString& path) {
    // Nearly every call finds its folder there: one look at it, before its clean whole name is built.
    struct stat found {};
    if (!path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &found) == 0 && S_ISDIR(found.st_mode)) return true;
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir()) return true;
    const QString parent = QFileInfo(clean).path();
    if (parent != clean && !makePrivateFolder(parent)) return false;
    const QByteArray name = QFile::encodeName(clean);
    if (::mkdir(name.constData(), kPrivateFolder) == 0) {
        ::chmod(name.constData(), kPrivateFolder);  // a umask may only take bits away; keep exactly 0700
        // A file synced into a folder whose own name is not could still vanish with it in a power loss.
        syncFolder(parent);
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
    const std::lock_guard lock(appendGuard());
    // A process appends to the same log line after line: its name is encoded once for the run.
    static QString lastPath;
    static QByteArray lastName;
    if (lastName.isEmpty() || path != lastPath) {
        lastName = QFile::encodeName(path);
        lastPath = path;
    }
    const int fd = appendDescriptor(lastName);
    if (fd < 0) return Appended::NotOpened;
    return writeAll(fd, bytes) ? Appended::Whole : Appended::Short;
}

bool replaceFileAtomically(const QString& path, const QByteArray& content, Replace how) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    const QString whole = info.absoluteFilePath();
    const QByteArray absolute = QFile::encodeName(whole);
    const bool spared = sparesKeptFor(absolute);
    // A spare is found again by the file's whole path, whatever the working folder is then.
    const QByteArray target = spared ? absolute : QFile::encodeName(path);
    if (firstReplaceOf(whole)) removeStaleTemporaries(info, spared);
    struct stat existing {};
    const bool exists = ::lstat(target.constData(), &existing) == 0;
    if (exists && alreadyHolds(target, existing, content, how)) return true;
    const bool swaps = spared && exists && makesASpare(existing, content);
    // A replaced file keeps its mode; a link is replaced by a file with the mode of the one it names.
    const bool named = exists && (!S_ISLNK(existing.st_mode) || ::stat(target.constData(), &existing) == 0);
    const mode_t mode = named ? (existing.st_mode & 07777) : kPrivateFile;
    QByteArray temporary;
    mode_t created = 0;
    int fd = spared ? takeSpare(target, temporary, &created) : -1;
    const bool reused = fd >= 0;
    if (!reused) fd = createTemporary(target, temporary, &created, spared);
    if (fd < 0) return false;
    // The mode set after the write, which would take a set-user-ID bit away again. A spare
    // is written over from its start, so what is left of its longer bytes is cut off.
    const bool durable = how == Replace::Durable;
    const bool ready = writeAll(fd, content) && (!reused || ::ftruncate(fd, content.size()) == 0) &&
                       (created == mode || ::fchmod(fd, mode) == 0) && (!durable || ::fsync(fd) == 0);
    const Placed placed = ready ? moveIntoPlace(temporary, target, swaps) : Placed::Failed;
    const bool written = placed != Placed::Failed;
    const int failure = errno;
    if (!written) ::unlink(temporary.constData());
    else if (placed == Placed::Swapped) keepSpare(target, temporary);
    ::close(fd);
    if (written && durable) syncFolder(info.absolutePath());
    if (!written) errno = failure;
    return written;
}

StagedFile::StagedFile(const QString& path) : m_target(QFile::encodeName(path)) {
    const QFileInfo info(path);
    if (firstReplaceOf(info.absoluteFilePath())) removeStaleTemporaries(info, false);
    mode_t created = 0;
    m_fd = createTemporary(m_target, m_temporary, &created);
    if (m_fd < 0) fail();
    else if (created != kPrivateFile) ::fchmod(m_fd, kPrivateFile);
}

StagedFile::~StagedFile() { drop(); }

void StagedFile::fail() { m_error = QString::fromLocal8Bit(std::strerror(errno)); }

void StagedFile::drop() {
    if (m_fd < 0) return;
    ::unlink(m_temporary.constData());
    ::close(m_fd);
    m_fd = -1;
}

bool StagedFile::append(const char* data, qsizetype size) {
    if (m_fd < 0) return false;
    if (writeAll(m_fd, QByteArray::fromRawData(data, size))) return true;
    fail();
    drop();
    return false;
}

bool StagedFile::commit() {
    if (m_fd < 0) return false;
    if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
        fail();
        drop();
        return false;
    }
    ::close(m_fd);
    m_fd = -1;
    return true;
}

void syncFolderEntries(const QString& folder) { syncFolder(folder); }

}  // namespace win
