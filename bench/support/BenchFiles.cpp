/*
 * Gives benchmarks their files and plain system-call versions of durable writes and copies. Inputs
 * and outputs share one temporary folder, so their names must differ. writeSynced and copySynced
 * both go through replaceSynced, which leaves the target alone until the new content is synced;
 * writeDurably adds the folder's sync.
 */
#include "BenchFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <malloc.h>
#include <unistd.h>

namespace bench {
namespace {
QTemporaryDir& folder() {
    // Made on the first call and removed with its contents when the program exits normally.
    static QTemporaryDir dir;
    return dir;
}
}  // namespace

QString inputFile(const QString& name, const QByteArray& content) {
    const QString path = folder().filePath(name);
    // A file already there is returned as it is, so a name must always go with the same content.
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(content);
    }
    return path;
}

QString outputFile(const QString& name) { return folder().filePath(name); }

namespace {
bool writeAllTo(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // One write may take only part of the data; the loop goes on with the rest.
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// The new file beside `path`, filled by `fill`, synced and renamed over it.
template <class Fill>
bool replaceSynced(const QString& path, Fill fill) {
    // The temporary file lies in the target's own folder because a rename cannot cross file
    // systems.
    const QByteArray target = QFile::encodeName(path), temporary = target + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The sync comes before the rename: otherwise a crash could leave the target's name on a file
    // whose data never reached the disk.
    const bool ok = fill(fd) && ::fsync(fd) == 0;
    ::close(fd);
    return ok && ::rename(temporary.constData(), target.constData()) == 0;
}
}  // namespace

bool writeSynced(const QString& path, QByteArrayView bytes) {
    return replaceSynced(path, [&](int fd) { return writeAllTo(fd, bytes.data(), std::size_t(bytes.size())); });
}

bool copySynced(const QString& from, const QString& to) {
    const int source = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return false;
    const bool ok = replaceSynced(to, [&](int fd) {
        // A clone shares the source's blocks and finishes the copy in one call; where it is
        // refused, the loops below do the work.
        if (::ioctl(fd, FICLONE, source) == 0) return true;
        for (;;) {
            // With null offsets the call moves both descriptors' own positions, so if it fails
            // midway the read loop below carries on from there.
            const ssize_t n = ::copy_file_range(source, nullptr, fd, nullptr, 1 << 30, 0);
            if (n == 0) return true;
            if (n < 0) break;
        }
        char block[1 << 16];
        for (;;) {
            const ssize_t n = ::read(source, block, sizeof block);
            // Zero is the end of the source and means success; a negative result is a failed read.
            if (n <= 0) return n == 0;
            if (!writeAllTo(fd, block, std::size_t(n))) return false;
        }
    });
    ::close(source);
    return ok;
}

bool syncFolder(const QString& path) {
    // A rename is an entry in the folder, so it is the folder that must be synced for it to last.
    const int folder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = folder >= 0 && ::fsync(folder) == 0;
    if (folder >= 0) ::close(folder);
    return ok;
}

bool writeDurably(const QString& path, QByteArrayView bytes) {
    return writeSynced(path, bytes) && syncFolder(QFileInfo(path).absolutePath());
}

void startAfresh(const QStringList& outputs, const QString& input) {
    // Removed before the sync, so that it need not write out their data and the removal itself is
    // written back too.
    for (const QString& output : outputs) QFile::remove(output);
    ::sync();
    // Hands free heap memory back to the system, so that less of what earlier cases allocated
    // carries over.
    malloc_trim(0);
    if (input.isEmpty()) return;
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly)) return;
    char buffer[1 << 16];
    while (file.read(buffer, sizeof buffer) > 0) {
    }
}

bool copyFolder(const QString& from, const QString& to) {
    // A target that does not exist counts as removed, so a first copy passes.
    if (!QDir(to).removeRecursively() || !QDir().mkpath(to)) return false;
    bool copied = true;
    for (QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo entry(it.next());
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(entry.filePath());
        // The copy stands left of the &&, so one failure does not stop the remaining entries, yet
        // the result stays false.
        copied = (entry.isDir() ? QDir().mkpath(target) : QFile::copy(entry.filePath(), target)) && copied;
    }
    return copied;
}

}  // namespace bench
