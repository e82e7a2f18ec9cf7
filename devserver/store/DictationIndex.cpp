/*
 * Keeps the queue's dictations in numeric order, as a whole and by group, so that a list can be
 * walked without reading each folder. A change is only noted when told; the next walk or search
 * for the last one refreshes first, classifying again just the noted dictations. Rows made for
 * lists are kept until a refresh looks at their dictation again. The callbacks that read files run
 * without the lock on the sets, so other readers go on meanwhile.
 */
#include "DictationIndex.h"

#include "DataFolder.h"

#include <QFile>
#include <dirent.h>

namespace devserver {
namespace {

// The dictation a path below the data folder lies in ("queue/<id>/..."), none for another path.
std::optional<qint64> dictationOf(QStringView relative) {
    // "queue/12/record.xml" and "queue/12" both give 12; "queue/abc" gives none.
    if (!relative.startsWith(QLatin1String("queue/"))) return std::nullopt;
    QStringView id = relative.sliced(6);
    if (const qsizetype slash = id.indexOf(u'/'); slash >= 0) id = id.first(slash);
    return DataFolder::isIdentifier(id.toString()) ? std::optional(id.toLongLong()) : std::nullopt;
}

}  // namespace

DictationIndex::DictationIndex(const FileMemo& memo, QString queueFolder, Classify classify)
    : m_memo(memo), m_queueFolder(std::move(queueFolder)), m_classify(std::move(classify)) {}

// Reads no file and takes only the lock of the notes, so it never waits for a refresh that is
// classifying. An empty path or the queue folder itself stands for every dictation.
void DictationIndex::changed(QStringView relative) const {
    const bool all = relative.isEmpty() || relative == QLatin1String("queue");
    const std::optional<qint64> id = all ? std::nullopt : dictationOf(relative);
    if (!all && !id) return;
    std::lock_guard lock(m_toldMutex);
    if (all) m_toldAll = true;
    else m_told.insert(*id);
}

// The folder's names that are identifiers, in numeric order.
std::set<qint64> DictationIndex::listedIds() const {
    std::set<qint64> ids;
    if (DIR* queue = ::opendir(QFile::encodeName(m_queueFolder).constData())) {
        // Only entries known to be regular files are passed over: a file system that reports no
        // type gives DT_UNKNOWN, and those names must still count.
        while (const dirent* entry = ::readdir(queue))
            if (const QString name = QString::fromLatin1(entry->d_name); entry->d_type != DT_REG && DataFolder::isIdentifier(name))
                ids.insert(name.toLongLong());
        ::closedir(queue);
    }
    return ids;
}

void DictationIndex::refresh() const {
    m_memo.takeChangesUnlessFresh();
    // One refresh at a time; this lock also guards m_queueWatched and m_unwatched.
    std::lock_guard refreshing(m_refreshMutex);
    std::set<qint64> looked;
    bool all = false;
    {
        std::lock_guard lock(m_toldMutex);
        // Emptied before the files are read: a change told during the classifying stays noted for
        // the next refresh.
        looked.swap(m_told);
        all = std::exchange(m_toldAll, false);
    }
    if (all || !m_queueWatched) {
        // Watched before it is listed, so a dictation made meanwhile is told.
        m_queueWatched = m_memo.watchFolder(m_queueFolder);
        looked.merge(listedIds());
        std::shared_lock lock(m_mutex);
        // Known dictations are looked at too, as one whose folder is gone is no longer listed and
        // would otherwise stay in the sets.
        for (const auto& [id, groups] : m_groupsOf) looked.insert(id);
    }
    // No change is told of a folder that isn't watched, so these are looked at on each refresh.
    looked.insert(m_unwatched.begin(), m_unwatched.end());
    if (looked.empty()) return;
    std::vector<std::pair<qint64, std::optional<Groups>>> found;
    found.reserve(looked.size());
    for (const qint64 id : looked) {
        const QString name = QString::number(id);
        found.emplace_back(id, m_classify(name));
        // Read through the memo, the dictation's folder is watched now, if the kernel watches it.
        if (found.back().second && !m_memo.watches(m_queueFolder + u'/' + name)) m_unwatched.insert(id);
        else m_unwatched.erase(id);
    }
    std::unique_lock lock(m_mutex);
    for (const auto& [id, groups] : found) {
        // Dropped and counted even when the groups stay the same, since a row can depend on values
        // that don't move its dictation to another group.
        m_kept.erase(id);
        ++m_looks[id];
        const auto known = m_groupsOf.find(id);
        if (known != m_groupsOf.end() && groups == known->second) continue;
        if (known != m_groupsOf.end()) {
            for (int g = 0; g < kGroups; ++g)
                if (known->second & (Groups(1) << g)) m_members[size_t(g)].erase(id);
            m_groupsOf.erase(known);
            m_all.erase(id);
        }
        // No groups at all means no dictation, while a value of 0 is one that belongs to no group
        // but is still in m_all.
        if (!groups) continue;
        m_groupsOf.emplace(id, *groups);
        m_all.insert(id);
        for (int g = 0; g < kGroups; ++g)
            if (*groups & (Groups(1) << g)) m_members[size_t(g)].insert(id);
    }
}

void DictationIndex::forEach(std::optional<int> group, const std::function<bool(const QString& id)>& visit) const {
    if (group && (*group < 0 || *group >= kGroups)) return;
    refresh();
    // Taken a few at a time, so that a visit, which reads the folder, holds no lock.
    constexpr size_t kTaken = 64;
    std::vector<qint64> taken;
    for (std::optional<qint64> after;;) {
        taken.clear();
        {
            std::shared_lock lock(m_mutex);
            const std::set<qint64>& ids = group ? m_members[size_t(*group)] : m_all;
            // Resumes after the last number visited, not at an iterator, so removals between
            // batches do no harm: 150 dictations come as 64, 64 and 22, then an empty batch ends
            // the walk.
            for (auto at = after ? ids.upper_bound(*after) : ids.begin(); at != ids.end() && taken.size() < kTaken; ++at)
                taken.push_back(*at);
        }
        if (taken.empty()) return;
        for (const qint64 id : taken)
            if (!visit(QString::number(id))) return;
        after = taken.back();
    }
}

std::optional<QString> DictationIndex::last(const std::function<bool(const QString& id)>& accept) const {
    refresh();
    for (std::optional<qint64> before;;) {
        qint64 id = 0;
        {
            std::shared_lock lock(m_mutex);
            // The highest number below the one refused: of 3, 8 and 12, refusing 12 leads to 8,
            // even if 12 has been removed since.
            const auto at = before ? m_all.lower_bound(*before) : m_all.end();
            if (at == m_all.begin()) return std::nullopt;
            id = *std::prev(at);
        }
        if (const QString name = QString::number(id); accept(name)) return name;
        before = id;
    }
}

// Doesn't refresh: a kept row is as of the last refresh.
QByteArray DictationIndex::kept(const QString& id, const std::function<QByteArray()>& make) const {
    const qint64 key = id.toLongLong();
    quint64 looks = 0;
    {
        std::shared_lock lock(m_mutex);
        if (const auto found = m_kept.find(key); found != m_kept.end()) return found->second;
        if (const auto looked = m_looks.find(key); looked != m_looks.end()) looks = looked->second;
    }
    QByteArray text = make();
    std::unique_lock lock(m_mutex);
    const auto looked = m_looks.find(key);
    // A refresh that looked at the dictation while `make` ran has raised the count, so the text
    // may be of older files: it is returned but not kept. If two threads made the row, the first
    // one stored stays.
    if ((looked == m_looks.end() ? 0 : looked->second) == looks) m_kept.emplace(key, text);
    return text;
}

}  // namespace devserver
