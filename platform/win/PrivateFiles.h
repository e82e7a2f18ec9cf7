#pragma once
// Creating and replacing the files that hold the user's data: dictations, records,
// options, logs and keys. Whatever the umask, a file made here has mode 0600 and a
// folder 0700; a file or folder that already exists keeps its mode.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <utility>
#include <vector>

namespace win {

// The folder and any missing parents, each made with mode 0700 and synced into its parent
// (within a batch, below, at the batch's end); true when it exists.
bool makePrivateFolder(const QString& path);

// Writes all of the bytes to the descriptor, however the system splits the writes.
bool writeAll(int fd, const QByteArray& content);

// Opens the file as QFile::open would (WriteOnly, Append, Truncate, ReadWrite),
// creating it with mode 0600 when the mode may create it.
bool openPrivate(QFile& file, QIODevice::OpenMode mode);

// Appends the bytes with one write to the file, created with mode 0600 when missing.
// The file stays open in append mode while it is the one at the path, so that other
// processes may append to it too; one rotated or removed meanwhile is not written to again,
// the next append goes to the file at the path.
enum class Appended { NotOpened, Short, Whole };
Appended appendPrivate(const QString& path, const QByteArray& bytes);

// Whether a replace must outlast a power loss: durable, the file and then its folder are
// synced; atomic only, a reader still finds the file whole, old or new, but the kernel
// writes it back in its own time (for a file whose loss in a crash loses no work).
enum class Replace { Durable, AtomicOnly };

// Replaces the file whole: the content goes to "<file>.XXXXXX" beside it, is synced and
// renamed over it, so a reader never sees half a file. A replaced file keeps its mode,
// a new one gets 0600. Temporaries of the same file that a writer killed mid-save left
// behind are removed at the file's first replace in the process. A file that already
// holds exactly this content keeps its inode and is only touched and synced: true, as
// for a write. False when the file cannot be written, with errno the failing call's (ENOSPC
// for a full disk). Atomic only, nothing is synced.
bool replaceFileAtomically(const QString& path, const QByteArray& content, Replace how = Replace::Durable);

// A file written piece by piece, as a download comes, into a temporary beside it
// ("<file>.XXXXXX", mode 0600) that commit renames over the file: the file at the path is
// never half written. Until commit, and when dropped uncommitted, the path is untouched and
// the temporary goes. Atomic only: nothing is synced.
class StagedFile {
public:
    explicit StagedFile(const QString& path);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool append(const char* data, qsizetype size);
    bool commit();
    // Why the last step failed, as the system tells it.
    QString errorString() const { return m_error; }

private:
    void fail();
    void drop();

    QByteArray m_target, m_temporary;
    int m_fd = -1;
    QString m_error;
};

// Syncs the folder's entries, so that a file renamed into it stays there through a power
// loss; within a batch (below) the sync waits for the batch's end.
void syncFolderEntries(const QString& folder);

// Copies each file (source, target) over its target as a replace does: a clone where the
// file system offers one, else an in-kernel copy, else a read and write, into a temporary
// beside the target that keeps the source's mode. The copies are synced together, renamed
// into place, and each target folder is synced once. Whether each copy was made.
std::vector<bool> copyFilesDurably(const std::vector<std::pair<QString, QString>>& copies);

// While a batch lives on a thread, what that thread replaces or copies above is still
// written, synced and renamed into place at once, so that each file is read whole, old or
// new, at every moment; but each folder is synced once, when the outermost batch ends, in
// place of once a file. For a step that stores several small files together.
class ReplaceBatch {
public:
    ReplaceBatch();
    ~ReplaceBatch();
    ReplaceBatch(const ReplaceBatch&) = delete;
    ReplaceBatch& operator=(const ReplaceBatch&) = delete;
};

// While it lives, each file replaced below the folder keeps a spare beside it: the inode
// that held its bytes before the replace, under a hidden temporary's name (".<file>.XXXXXX"),
// which the file's next replace writes over, syncs and swaps with the file in one step. A
// file replaced again and again then neither makes nor frees an inode, where each new inode
// costs the file system a search past every inode freed in the last half minute, and each
// freed one a discard. For a folder whose readers list no hidden files and read each file
// whole (a reader that held the file open through two replaces would see the second's bytes);
// a file above 1 MiB, or with another name, keeps no spare. The spares go with the object.
class SparesKeptBelow {
public:
    explicit SparesKeptBelow(const QString& folder);
    ~SparesKeptBelow();
    SparesKeptBelow(const SparesKeptBelow&) = delete;
    SparesKeptBelow& operator=(const SparesKeptBelow&) = delete;

private:
    QByteArray m_folder;  // absolute, ending in '/'
};

}  // namespace win
