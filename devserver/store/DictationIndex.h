#pragma once
// The dictations of the queue folder in their order, and each in the groups its owner puts
// it in (the work lists it is on), kept in step with the folder: the file memo tells of
// every change below it, and only the dictations it names are looked at again, so a list
// costs what it lists, not the queue's length. A dictation whose folder the kernel does not
// watch is looked at again on every read, and the whole queue where its folder is not
// watched, so what a hand changed is never missed.
#include "FileMemo.h"

#include <QString>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <vector>

namespace devserver {

class DictationIndex {
public:
    using Groups = quint32;  // a bit a group
    static constexpr int kGroups = 32;
    // Whether the dictation is there, and the groups it is in.
    using Classify = std::function<std::optional<Groups>(const QString& id)>;

    // `queueFolder` the full path of the folder of dictations; `classify` reads a dictation
    // through the memo.
    DictationIndex(const FileMemo& memo, QString queueFolder, Classify classify);

    // Of a change the memo told, `relative` below the data folder: "" for all of it.
    void changed(QStringView relative) const;
    // Each dictation in numeric order, of the group alone when one is given, as of the
    // reader's request, until `visit` answers false. No lock is held while `visit` runs.
    void forEach(std::optional<int> group, const std::function<bool(const QString& id)>& visit) const;
    // The last dictation in numeric order that `accept` takes, none when it takes none.
    std::optional<QString> last(const std::function<bool(const QString& id)>& accept) const;
    // The text `make` makes of the dictation's own files (a list's row of it), kept until a
    // change below its folder is taken by a read, so a row is made once however many lists show it.
    QByteArray kept(const QString& id, const std::function<QByteArray()>& make) const;

private:
    void refresh() const;
    std::set<qint64> listedIds() const;

    const FileMemo& m_memo;
    const QString m_queueFolder;
    Classify m_classify;

    mutable std::mutex m_toldMutex;  // of what was told below, taken while the memo's own are held
    mutable std::set<qint64> m_told;
    mutable bool m_toldAll = true;

    mutable std::mutex m_refreshMutex;  // one refresh at a time, each whole before a read
    mutable std::set<qint64> m_unwatched;  // looked at on every read
    mutable bool m_queueWatched = false;

    mutable std::shared_mutex m_mutex;  // of the sets below
    mutable std::map<qint64, Groups> m_groupsOf;
    mutable std::set<qint64> m_all;
    mutable std::vector<std::set<qint64>> m_members = std::vector<std::set<qint64>>(kGroups);
    mutable std::map<qint64, QByteArray> m_kept;
    mutable std::map<qint64, quint64> m_looks;  // how often each was looked at again, so a text made before is not kept after
};

}  // namespace devserver
