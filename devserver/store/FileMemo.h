#pragma once
// The small files the servlet reads on most requests (records, statuses, locks, users), kept
// in memory and read again only when their file has changed: by the servlet, or behind it by
// a person or a test editing the data folder. A file is known by its inode, size and times;
// one changed so lately that a second change could carry the same times is not kept.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <mutex>
#include <shared_mutex>
#include <optional>

namespace devserver {

class FileMemo {
public:
    // Larger files (documents, contact lists, audio) are read when asked for, and not held.
    static constexpr qint64 keptBytes = 64 << 10;

    std::optional<QByteArray> read(const QString& path) const;  // none when it is no readable file
    void forget(const QString& path) const;                      // after the servlet changed it

    struct Stamp {
        quint64 device = 0, inode = 0;
        qint64 size = 0, modifiedNs = 0, changedNs = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    struct Kept {
        Stamp stamp;
        QByteArray content;
    };
    // The files spread over shards of their own lock, so a change to one file holds up only
    // the reads of its shard: a thread the system takes off its core while it holds a lock
    // would otherwise hold every other reader of the servlet's files.
    struct Shard {
        std::shared_mutex mutex;  // shared by the reads of what is kept
        QHash<QString, Kept> kept;
    };
    static constexpr size_t kShards = 64;
    Shard& shardOf(const QString& path) const { return m_shards[qHash(path) % kShards]; }
    mutable std::array<Shard, kShards> m_shards;
};

}  // namespace devserver
