#pragma once
// The small files the servlet reads on most requests (records, statuses, locks, users, the
// fixed answers), kept in memory with their absence too, and read again only once their file
// has changed: by the servlet, or behind it by a person or a test editing the data folder.
// The kernel tells of every change below the folders a kept file lies in (inotify, each
// folder from the data folder down watched), and a read first takes what it has told; a
// request takes it once (`Fresh`), so a change made before the request was sent is seen by
// it, and what a request reads costs no look at the file. Where the kernel watches no more,
// nothing is kept and every read goes to the file.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <map>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>

namespace devserver {

class FileMemo {
public:
    // Larger files (audio, contact lists, large documents) are read when asked for, and not held.
    static constexpr qint64 keptBytes = 64 << 10;

    // Keeps files below `root` alone.
    explicit FileMemo(const QString& root);
    ~FileMemo();
    FileMemo(const FileMemo&) = delete;
    FileMemo& operator=(const FileMemo&) = delete;

    // What a look at the file finds: none, a regular file's bytes (kept when small), a regular
    // file too large to be kept, for the caller to open, or something else (a folder, a pipe).
    struct Look {
        enum class Kind { Absent, Read, Large, Other } kind = Kind::Absent;
        QByteArray content;  // of Read
    };
    // With `whole`, a large file is read too, and anything else readable (Read).
    Look look(const QString& path, bool whole = false) const;
    std::optional<QByteArray> read(const QString& path) const;  // none when it is no readable file
    bool exists(const QString& path) const;
    bool isRegularFile(const QString& path) const;
    void forget(const QString& path) const;  // after the servlet changed it

    // Told of each path whose change the kernel tells or the servlet makes (forget), a
    // folder's for all below it, so that what is made of the files is kept in step with
    // them; called with the memo's own locks held, so it only takes note. Set before the
    // memo is read.
    void setListener(std::function<void(const QString& path)> listener) { m_listener = std::move(listener); }
    // Whether a change below the folder is told: the kernel watches it.
    bool watches(const QString& folder) const;
    // Watches the folders from the root down to this one; whether it is watched.
    bool watchFolder(const QString& folder) const;
    // What the kernel told is taken, unless the thread's request took it at its head.
    void takeChangesUnlessFresh() const;

    // While one lives on a thread, the memo's reads there take the changes the kernel told
    // of before it began, and none after: a request's reads cost no call to the kernel.
    class Fresh {
    public:
        explicit Fresh(const FileMemo& memo);
        // For a request whose head took the changes already: reads take nothing again, as
        // what changed since was changed after the request was sent.
        enum class Taken { AtHead };
        Fresh(const FileMemo& memo, Taken);
        ~Fresh();
        Fresh(const Fresh&) = delete;
        Fresh& operator=(const Fresh&) = delete;

    private:
        const FileMemo* m_outer;
    };

private:
    using Kept = Look;
    // The files spread over shards of their own lock, so a change to one file holds up only
    // the reads of its shard: a thread the system takes off its core while it holds a lock
    // would otherwise hold every other reader of the servlet's files.
    struct Shard {
        std::shared_mutex mutex;  // shared by the reads of what is kept
        QHash<QString, Kept> kept;
    };
    static constexpr size_t kShards = 64;
    Shard& shardOf(const QString& path) const { return m_shards[qHash(path) % kShards]; }

    void takeChanges() const;
    // Watches the folders from the root down to the file's; whether its own folder is
    // watched (`absentToo`: or the nearest one of them that is there, for a file that is not).
    bool watchFoldersOf(const QString& path, bool absentToo) const;
    void dropBelow(const QString& path) const;  // the path and all below it
    void drop(const QString& path) const;
    void forgetKept(const QString& path) const;  // a drop's, told to nobody
    void keep(const QString& path, quint64 asOf, Kept kept) const;

    void tell(const QString& path) const {
        if (m_listener) m_listener(path);
    }

    const QString m_root;  // clean, without a trailing '/'
    std::function<void(const QString& path)> m_listener;
    const int m_fd;        // the kernel's watches, -1 when it gives none
    mutable std::atomic<quint64> m_changes = 0;  // counts what was told or forgotten
    mutable std::atomic<int> m_taking = 0;       // the threads taking what the kernel told
    mutable std::mutex m_watchMutex;             // the watches, and taking what the kernel told
    mutable QHash<int, QString> m_folderOfWatch;
    // In order, as the kept paths below: what lies below a folder is found without a look at the rest.
    mutable std::map<QString, int> m_watchOfFolder;
    mutable std::array<Shard, kShards> m_shards;
    mutable std::mutex m_keptPathsMutex;  // taken after a shard's own
    mutable std::set<QString> m_keptPaths;  // of every shard
};

}  // namespace devserver
