#include "FileMemo.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <vector>
#include <cerrno>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace devserver {
namespace {

// What changes a kept file or the folders above it: its bytes, its mode, its name, a
// folder's going.
constexpr uint32_t kWatched = IN_MODIFY | IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                              IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

thread_local const FileMemo* t_fresh = nullptr;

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

// A path spelled with "." or ".." steps or doubled slashes names its folders otherwise than
// the watches do, and is read plainly.
bool plainlySpelled(QStringView below) {
    return !below.isEmpty() && !below.startsWith(u'/') && !below.endsWith(u'/') && !below.contains(QLatin1String("//")) &&
           !below.contains(QLatin1String("/./")) && !below.contains(QLatin1String("/../")) && !below.startsWith(QLatin1String("./")) &&
           !below.startsWith(QLatin1String("../")) && !below.endsWith(QLatin1String("/.")) && !below.endsWith(QLatin1String("/..")) &&
           below != QLatin1String(".") && below != QLatin1String("..");
}

}  // namespace

FileMemo::FileMemo(const QString& root)
    : m_root(QDir::cleanPath(root)), m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FileMemo::~FileMemo() {
    if (m_fd >= 0) ::close(m_fd);
}

FileMemo::Fresh::Fresh(const FileMemo& memo) : m_outer(t_fresh) {
    if (t_fresh != &memo) memo.takeChanges();
    t_fresh = &memo;
}

FileMemo::Fresh::Fresh(const FileMemo& memo, Taken) : m_outer(t_fresh) { t_fresh = &memo; }

FileMemo::Fresh::~Fresh() { t_fresh = m_outer; }

void FileMemo::takeChanges() const {
    if (m_fd < 0) return;
    // Most often there is nothing to take, and nobody is taking it: a look at the queue then
    // holds up no other thread. Whoever takes the kernel's news counts itself in before it
    // reads and holds the others until all of it is applied, so a look that finds the queue
    // empty while another takes what it held waits for it to be applied.
    int queued = 0;
    if (::ioctl(m_fd, FIONREAD, &queued) == 0 && queued == 0 && m_taking == 0) return;
    ++m_taking;
    const auto counted = qScopeGuard([&] { --m_taking; });
    std::lock_guard lock(m_watchMutex);
    alignas(inotify_event) char told[16 << 10];
    for (ssize_t n; (n = ::read(m_fd, told, sizeof told)) > 0;) {
        // Counted first: a read of a file under way meanwhile keeps nothing.
        ++m_changes;
        for (const char* at = told; at < told + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            at += sizeof(inotify_event) + event->len;
            if (event->mask & IN_Q_OVERFLOW) {
                dropBelow(m_root);
                continue;
            }
            const QString folder = m_folderOfWatch.value(event->wd);
            if (folder.isEmpty()) continue;
            if (event->len > 0) {
                const QString named = folder + u'/' + QFile::decodeName(event->name);
                // A folder, or a link to one, that came or went takes all below it along.
                if (event->mask & IN_ISDIR || m_watchOfFolder.count(named)) dropBelow(named);
                else drop(named);
            }
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) dropBelow(folder);
        }
    }
}

bool FileMemo::watchFoldersOf(const QString& path, bool absentToo) const {
    const bool below = path.size() > m_root.size() && path.startsWith(m_root) && path[m_root.size()] == u'/';
    if (m_fd < 0 || !below || !plainlySpelled(QStringView(path).sliced(m_root.size() + 1))) return false;
    const qsizetype last = path.lastIndexOf(u'/');
    std::lock_guard lock(m_watchMutex);
    // A watched folder's own folders are watched too (a drop takes all below it along), so
    // the file's folder tells of all of them at once: the most a read after a change looks at.
    if (m_watchOfFolder.count(path.left(last))) return true;
    for (qsizetype end = m_root.size();; end = path.indexOf(u'/', end + 1)) {
        const QString folder = path.left(end);
        if (!m_watchOfFolder.count(folder)) {
            const int watch = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), kWatched);
            if (watch < 0) return absentToo && end > m_root.size() && (errno == ENOENT || errno == ENOTDIR);
            // A folder watched already under another name (a link) is read plainly below it.
            if (m_folderOfWatch.contains(watch)) return false;
            m_folderOfWatch.insert(watch, folder);
            m_watchOfFolder.emplace(folder, watch);
        }
        if (end == last) break;
    }
    return true;
}

// The paths below the folder are those from "<folder>/" up to "<folder>0", the character after '/'.
void FileMemo::dropBelow(const QString& path) const {
    tell(path);
    const QString below = path + u'/', past = path + QChar(u'/' + 1);
    std::vector<QString> kept;
    {
        std::lock_guard lock(m_keptPathsMutex);
        if (m_keptPaths.count(path)) kept.push_back(path);
        for (auto at = m_keptPaths.lower_bound(below); at != m_keptPaths.end() && *at < past; ++at) kept.push_back(*at);
    }
    for (const QString& each : kept) forgetKept(each);
    // The watches there look at folders that may have gone or moved: made again when read.
    const auto dropWatch = [&](std::map<QString, int>::iterator watch) {
        ::inotify_rm_watch(m_fd, watch->second);
        m_folderOfWatch.remove(watch->second);
        return m_watchOfFolder.erase(watch);
    };
    if (const auto own = m_watchOfFolder.find(path); own != m_watchOfFolder.end()) dropWatch(own);
    for (auto watch = m_watchOfFolder.lower_bound(below); watch != m_watchOfFolder.end() && watch->first < past;) watch = dropWatch(watch);
}

void FileMemo::drop(const QString& path) const {
    tell(path);
    forgetKept(path);
}

void FileMemo::forgetKept(const QString& path) const {
    Shard& shard = shardOf(path);
    std::lock_guard lock(shard.mutex);
    if (!shard.kept.remove(path)) return;
    std::lock_guard paths(m_keptPathsMutex);
    m_keptPaths.erase(path);
}

void FileMemo::keep(const QString& path, quint64 asOf, Kept kept) const {
    Shard& shard = shardOf(path);
    std::lock_guard lock(shard.mutex);
    if (m_changes != asOf) return;
    const bool known = shard.kept.contains(path);
    shard.kept.insert(path, std::move(kept));
    if (known) return;
    std::lock_guard paths(m_keptPathsMutex);
    m_keptPaths.insert(path);
}

FileMemo::Look FileMemo::look(const QString& path, bool whole) const {
    if (t_fresh != this) takeChanges();
    Shard& shard = shardOf(path);
    {
        std::shared_lock lock(shard.mutex);
        const auto kept = shard.kept.constFind(path);
        if (kept != shard.kept.cend() && !(whole && kept->kind > Look::Kind::Read)) return *kept;
    }
    // The folders are watched before the file is read, so a change after the read is told.
    const quint64 asOf = m_changes;
    const bool watched = watchFoldersOf(path, true);
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const bool absent = errno == ENOENT || errno == ENOTDIR;
        if (absent && watched) keep(path, asOf, {});
        // One there but unreadable is found, as a look at it would.
        return absent ? Look{} : Look{Look::Kind::Other, {}};
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        ::close(fd);
        return {Look::Kind::Other, {}};
    }
    // A file whose own folder is not watched (it came after the look at that folder) is not kept.
    const bool kept = watched && watchFoldersOf(path, false);
    if (!S_ISREG(opened.st_mode) || (!whole && opened.st_size > keptBytes)) {
        ::close(fd);
        const Look found{S_ISREG(opened.st_mode) ? Look::Kind::Large : Look::Kind::Other, {}};
        if (!whole) {
            if (kept) keep(path, asOf, found);
            return found;
        }
        const std::optional<QByteArray> unkept = readUnkept(path);
        return unkept ? Look{Look::Kind::Read, *unkept} : Look{};
    }
    const QByteArray content = readToEnd(fd, opened.st_size);
    ::close(fd);
    if (kept && content.size() == opened.st_size && opened.st_size <= keptBytes) keep(path, asOf, {Look::Kind::Read, content});
    return {Look::Kind::Read, content};
}

std::optional<QByteArray> FileMemo::read(const QString& path) const {
    Look found = look(path, true);
    if (found.kind != Look::Kind::Read) return std::nullopt;
    return std::move(found.content);
}

bool FileMemo::exists(const QString& path) const { return look(path).kind != Look::Kind::Absent; }

bool FileMemo::isRegularFile(const QString& path) const {
    const Look::Kind kind = look(path).kind;
    return kind == Look::Kind::Read || kind == Look::Kind::Large;
}

bool FileMemo::watches(const QString& folder) const {
    std::lock_guard lock(m_watchMutex);
    return m_watchOfFolder.count(folder) > 0;
}

// As the folders of a file in it are: the name is never opened.
bool FileMemo::watchFolder(const QString& folder) const { return watchFoldersOf(folder + QLatin1String("/_"), false); }

void FileMemo::takeChangesUnlessFresh() const {
    if (t_fresh != this) takeChanges();
}

void FileMemo::forget(const QString& path) const {
    ++m_changes;
    drop(path);
}

}  // namespace devserver
