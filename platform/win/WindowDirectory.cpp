#include "platform/win/WindowDirectory.h"

#include "platform/win/ProcessRecord.h"
#include "platform/win/RuntimeFolder.h"
#include "platform/win/SharedCount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win::detail {
namespace {

QString folder() { return runtimeSubfolder(QStringLiteral("windows")); }
// The folder is made sure of once per look-up, not once per window read on the way.
QString entryPath(const QString& windows, HWND hwnd) { return windows + QStringLiteral("/%1.win").arg(hwnd); }

QByteArray encode(const WindowEntry& e) {
    return QByteArray::number(e.pid) + '\n' + e.className.toUtf8().toPercentEncoding() + '\n' +
           e.caption.toUtf8().toPercentEncoding() + '\n';
}

bool decode(HWND hwnd, const QByteArray& content, WindowEntry& e) {
    const auto lines = content.split('\n');
    if (lines.size() < 4) return false;  // an entry being rewritten reads as nothing
    e.hwnd = hwnd;
    e.pid = lines[0].toUInt();
    e.className = QString::fromUtf8(QByteArray::fromPercentEncoding(lines[1]));
    e.caption = QString::fromUtf8(QByteArray::fromPercentEncoding(lines[2]));
    return e.pid != 0;
}

// What tells that another process's window still lives, kept open from the reading of its
// entry: the entry's file, whose lock the window holds, and the process's /proc entry. Asking
// costs two system calls instead of opening both again: every trace line looks up the
// tracer's window and sends to it.
struct PeerWatch {
    LockFile entry;
    ProcessWatch process;
};

// An entry counts while its file is held and its process runs; one whose process has
// ended is removed. The file is opened once for its reading and its lock's test; for
// another process's window, `watch` keeps what tells later that it still lives.
bool readLive(const QString& windows, HWND hwnd, WindowEntry& e, std::optional<PeerWatch>* watch = nullptr) {
    const QString path = entryPath(windows, hwnd);
    LockFile f = LockFile::openForReading(path);
    if (!f.isOpen() || !decode(hwnd, f.readAll(), e)) return false;
    const bool own = e.pid == DWORD(::getpid());
    std::optional<ProcessWatch> process;
    if (!own && !process.emplace(e.pid).alive()) {
        QFile::remove(path);
        return false;
    }
    if (!f.heldElsewhere()) return false;
    if (watch && !own) watch->emplace(PeerWatch{std::move(f), std::move(*process)});
    return true;
}

// Every change to the folder's entries (a window made, renamed or destroyed) bumps the
// count in this file after the change, so a reader that saw the same count before its
// look-up has nothing new to read. A process that ends without its windows' destructors
// leaves no bump: that is why the entries kept are still checked for life at each look-up.
QString generationPath(const QString& windows) { return windows + QStringLiteral("/generation.count"); }

// The count with the file's identity, so a folder made again does not pass for the old one.
struct Generation {
    dev_t device = 0;
    ino_t inode = 0;
    quint64 count = 0;
    bool operator==(const Generation&) const = default;
};

Generation generationOf(const SharedCount& counter, quint64 count) { return {counter.device(), counter.inode(), count}; }

// What the last full read of the folder found; only entries of other processes need their
// life checked again, since this process's own ones bump the count when they go.
struct Snapshot {
    QMutex mutex;
    QString folder;
    std::unique_ptr<SharedCount> counter;  // the folder's, mapped once
    Generation generation;
    bool valid = false;
    QList<WindowEntry> entries;
    std::unordered_map<HWND, PeerWatch> watches;  // of the entries of other processes

    std::chrono::steady_clock::time_point placeCheckedAt;

    // The folder's count, mapped again when the folder changed or was made again; none when
    // it cannot be opened. A change is published to the count in place; a look-up, which every
    // trace line makes for the tracer window, asks whether the file is still in its folder at
    // most once a second, so a folder that others removed and made again shows within that.
    SharedCount* counterOf(const QString& windows, bool publishing) {
        if (folder != windows || !counter || !counter->isOpen() || !inPlace(publishing)) {
            counter = std::make_unique<SharedCount>(generationPath(windows));
            folder = windows;
            valid = false;
            placeCheckedAt = std::chrono::steady_clock::now();
        }
        return counter->isOpen() ? counter.get() : nullptr;
    }

private:
    bool inPlace(bool publishing) {
        const auto now = std::chrono::steady_clock::now();
        if (!publishing && now - placeCheckedAt < std::chrono::seconds(1)) return true;
        placeCheckedAt = now;
        return counter->stillInPlace();
    }
};

// Never destroyed: windows held by other static objects may end after it would be.
Snapshot& snapshot() {
    static Snapshot* s = new Snapshot;
    return *s;
}

void readFolder(Snapshot& s, const QString& windows) {
    QList<HWND> handles;
    for (const QString& name : QDir(windows).entryList({QStringLiteral("*.win")}, QDir::Files))
        handles << name.chopped(4).toULongLong();
    std::sort(handles.begin(), handles.end());
    s.entries.clear();
    s.watches.clear();
    for (const HWND h : handles) {
        WindowEntry e;
        std::optional<PeerWatch> watch;
        if (!readLive(windows, h, e, &watch)) continue;
        s.entries << e;
        if (watch) s.watches.emplace(h, std::move(*watch));
    }
}

// An entry of the snapshot that still lives; one of another process that does not is
// forgotten, its file removed when its process has ended.
bool stillLive(Snapshot& s, const QString& windows, const WindowEntry& e) {
    if (e.pid == DWORD(::getpid())) return true;
    const auto watch = s.watches.find(e.hwnd);
    if (watch == s.watches.end()) return false;
    if (!watch->second.process.alive()) {
        QFile::remove(entryPath(windows, e.hwnd));
    } else if (watch->second.entry.heldElsewhere()) {
        return true;
    }
    s.watches.erase(watch);
    return false;
}

// The snapshot brought up to date; true when the folder was read in full just now, so that
// every entry kept is live.
bool refresh(Snapshot& s, const QString& windows) {
    const SharedCount* counter = s.counterOf(windows, false);
    const Generation now = counter ? generationOf(*counter, counter->load()) : Generation{};
    if (counter && s.valid && s.generation == now) return false;
    readFolder(s, windows);
    s.generation = now;
    s.valid = counter != nullptr;
    return true;
}

// Records a change of this process's own entry: bumps the count and, when the snapshot was
// up to date before it, applies the change to the snapshot too, so that making a window does
// not cost the next look-up a read of the whole folder.
void publishChange(const QString& windows, HWND hwnd, const WindowEntry* entry) {
    Snapshot& s = snapshot();
    QMutexLocker lock(&s.mutex);
    SharedCount* counter = s.counterOf(windows, true);
    if (!counter) return;
    counter->bump([&](quint64 before) {
        if (!s.valid || !(s.generation == generationOf(*counter, before))) {
            s.valid = false;
            return;
        }
        s.generation.count = before + 1;
        s.entries.removeIf([&](const WindowEntry& e) { return e.hwnd == hwnd; });
        if (entry) {
            const auto at = std::lower_bound(s.entries.begin(), s.entries.end(), hwnd,
                                             [](const WindowEntry& e, HWND h) { return e.hwnd < h; });
            s.entries.insert(at, *entry);
        }
    });
}

}  // namespace

HWND allocateWindowHandle() {
    LockFile counter(folder() + QStringLiteral("/next-handle"));
    // A counter that cannot be opened, locked or written (a read-only folder) hands out
    // nothing: the same handle again would be one this process already holds.
    if (!counter.isOpen() || !counter.lockExclusive()) {
        SetLastError(errorOfErrno(errno));
        return 0;
    }
    HWND next = counter.readAll().trimmed().toULongLong();
    if (next < 0x10010 || next > 0x7FFFFFF0) next = 0x10010;
    const bool counted = counter.writeAll(QByteArray::number(next + 2));
    const int failure = errno;
    counter.unlock();
    if (!counted) {
        SetLastError(errorOfErrno(failure));
        return 0;
    }
    return next;
}

PublishedWindow::PublishedWindow(const WindowEntry& entry)
    : m_folder(folder()), m_hwnd(entry.hwnd), m_path(entryPath(m_folder, entry.hwnd)), m_file(m_path) {
    m_file.writeAll(encode(entry));
    m_file.lockShared();
    publishChange(m_folder, m_hwnd, &entry);
}

PublishedWindow::~PublishedWindow() {
    QFile::remove(m_path);
    publishChange(m_folder, m_hwnd, nullptr);
}

void PublishedWindow::update(const WindowEntry& entry) {
    m_file.writeAll(encode(entry));
    publishChange(m_folder, m_hwnd, &entry);
}

WindowEntry findPublished(HWND hwnd) {
    WindowEntry e;
    if (hwnd == 0) return e;
    const QString windows = folder();
    Snapshot& s = snapshot();
    QMutexLocker lock(&s.mutex);
    // Without the folder's count a snapshot cannot be trusted: the entry itself is read.
    if (!s.counterOf(windows, false)) return readLive(windows, hwnd, e) ? e : WindowEntry{};
    const bool fresh = refresh(s, windows);
    const auto at = std::lower_bound(s.entries.begin(), s.entries.end(), hwnd,
                                     [](const WindowEntry& entry, HWND h) { return entry.hwnd < h; });
    if (at == s.entries.end() || at->hwnd != hwnd) return e;
    if (fresh || stillLive(s, windows, *at)) return *at;
    s.entries.erase(at);
    return e;
}

QList<WindowEntry> publishedWindows() {
    const QString windows = folder();
    Snapshot& s = snapshot();
    QMutexLocker lock(&s.mutex);
    if (!refresh(s, windows)) s.entries.removeIf([&](const WindowEntry& e) { return !stillLive(s, windows, e); });
    return s.entries;
}

HWND firstPublished(const std::function<bool(const WindowEntry&)>& wanted) {
    const QString windows = folder();
    Snapshot& s = snapshot();
    QMutexLocker lock(&s.mutex);
    const bool fresh = refresh(s, windows);
    // Only the entry that would be the answer has its life checked: an entry gone since the
    // folder was read cannot make another one match.
    for (qsizetype i = 0; i < s.entries.size();) {
        const WindowEntry& e = s.entries.at(i);
        if (!wanted(e)) {
            ++i;
        } else if (fresh || stillLive(s, windows, e)) {
            return e.hwnd;
        } else {
            s.entries.removeAt(i);
        }
    }
    return 0;
}

}  // namespace win::detail
