#pragma once
// Files and folders waited on by their notices (inotify), not by looking again and again: a
// wait for a file ends as it is made or moved in; a wait for a change, as anything below some
// folders is made, written, moved or removed.
#include <QString>
#include <QStringList>

namespace roads {

// True once `path` exists, within `ms` and the test's time-out.
bool waitForFile(const QString& path, int ms);

// The notices of every folder below `folders` (those there when it is made).
class FolderChanges {
public:
    explicit FolderChanges(const QStringList& folders);
    ~FolderChanges();
    FolderChanges(const FolderChanges&) = delete;
    FolderChanges& operator=(const FolderChanges&) = delete;
    // Ready to read once something changed; -1 where nothing could be watched.
    int descriptor() const { return m_watch; }

private:
    int m_watch = -1;
};

}  // namespace roads
