/*
 * Blocks on inotify descriptors instead of polling the disk: one function waits out a single file,
 * while the class only sets up watches and leaves reading its descriptor to the caller.
 */
#include "FileWait.h"

#include "tests/support/TestTimeout.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace roads {

bool waitForFile(const QString& path, int ms) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0) return false;
    // The folder is watched, since the file may not exist yet, and before the first look, so a
    // file made between the two still wakes the poll.
    const bool watched =
        ::inotify_add_watch(watch, QFile::encodeName(QFileInfo(path).absolutePath()).constData(), IN_CREATE | IN_MOVED_TO) >= 0;
    bool found = QFile::exists(path);
    for (QDeadlineTimer deadline(testsupport::boundedWait(ms)); watched && !found && !deadline.hasExpired();) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, int(deadline.remainingTime())) <= 0) continue;
        alignas(inotify_event) char events[4096];
        // Empties the queue, or the next poll would return at once; the notices may concern other
        // files, so the path itself is checked again.
        while (::read(watch, events, sizeof events) > 0) {}
        found = QFile::exists(path);
    }
    ::close(watch);
    // The last look also answers when the folder could not be watched and the loop never ran.
    return found || QFile::exists(path);
}

FolderChanges::FolderChanges(const QStringList& folders) {
    m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_watch < 0) return;
    const auto watch = [&](const QString& folder) {
        ::inotify_add_watch(m_watch, QFile::encodeName(folder).constData(),
                            IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE);
    };
    for (const QString& folder : folders) {
        if (!QFileInfo(folder).isDir()) continue;
        watch(folder);
        // An inotify watch does not reach into subfolders, so each gets its own.
        for (QDirIterator below(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); below.hasNext();)
            watch(below.next());
    }
}

FolderChanges::~FolderChanges() {
    if (m_watch >= 0) ::close(m_watch);
}

}  // namespace roads
