/*
 * Carries out Windows-style file calls with POSIX and Qt ones and reports failures through
 * SetLastError. Attributes are worked out anew at each request from the file's kind, its owner's
 * write bit and the presence of its marker; nothing is cached between calls. Deleting, moving and
 * copying deal with the file first and with its marker only once that has succeeded. Opened files
 * and pipe ends become File objects in the handle table, and fileDescriptor turns such a handle
 * back into the descriptor that WriteFile writes to.
 */
#include "platform/win/Files.h"
#include "platform/win/LockFile.h"

#include "platform/win/Handles.h"
#include "platform/win/Wildcards.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <pthread.h>

namespace win {
namespace {

// Stops at one character, so the root "/" stays whole while "/home/x//" becomes "/home/x".
QString withoutSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

QString dataHome() {
    const QByteArray overridden = qgetenv("QUILLON_APPDATA");
    // A variable that is set but empty counts as not set.
    if (!overridden.isEmpty()) return QString::fromLocal8Bit(overridden);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// Beside the file, from its encoded path in one piece: every record load asks for it, and
// a QFileInfo's parse of the path, or a second encoding of it, cost more than the status calls.
QByteArray encodedHiddenMarker(const QByteArray& encodedPath) {
    // Without a "/" lastIndexOf gives -1, so name is 0 and the whole path is the name. "/a/b.doc"
    // gives "/a/.b.doc.hidden".
    const qsizetype name = encodedPath.lastIndexOf('/') + 1;
    QByteArray marker;
    // The 8 extra bytes are the leading "." and the 7 of ".hidden", so the appends need no second
    // allocation.
    marker.reserve(encodedPath.size() + 8);
    return marker.append(encodedPath.constData(), name)
        .append('.')
        .append(encodedPath.constData() + name, encodedPath.size() - name)
        .append(".hidden");
}
QString hiddenMarker(const QString& path) { return QFile::decodeName(encodedHiddenMarker(QFile::encodeName(path))); }

// Judges by the shape of the name alone; whether the file the marker would belong to exists is not
// looked up.
bool isMarkerName(const QString& name) { return name.startsWith(QLatin1Char('.')) && name.endsWith(QStringLiteral(".hidden")); }

// A hidden, read-only regular file gives 0x20 | 0x01 | 0x02 = 0x23. The marker only has to exist;
// its content is not read.
DWORD attributesOf(const QByteArray& encodedPath, bool isDir, bool ownerWrites) {
    DWORD attributes = isDir ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (!ownerWrites) attributes |= FILE_ATTRIBUTE_READONLY;
    if (::access(encodedHiddenMarker(encodedPath).constData(), F_OK) == 0) attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}
DWORD attributesOf(const QFileInfo& info) {
    return attributesOf(QFile::encodeName(info.filePath()), info.isDir(), info.permission(QFile::WriteOwner));
}

void carryMarker(const QString& from, const QString& to, bool move) {
    const QString marker = hiddenMarker(from);
    if (!QFileInfo::exists(marker)) return;
    // QFile::rename and QFile::copy refuse an existing destination, so a marker already there has
    // to go first.
    QFile::remove(hiddenMarker(to));
    if (move) QFile::rename(marker, hiddenMarker(to));
    else QFile::copy(marker, hiddenMarker(to));
}

// A handle of CreateFile (the descriptor and the lock that carries its sharing mode) or
// an end of a pipe.
class File : public detail::KernelObject {
public:
    explicit File(int fd) : m_fd(fd) {}
    // Closing the descriptor also drops the flock that CreateFile took on it, so the sharing mode
    // lasts as long as the object.
    ~File() override { ::close(m_fd); }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

DWORD detail::errorOfErrno(int e) {
    switch (e) {
    case ENOENT: return error::FILE_NOT_FOUND;
    case ENOTDIR: return error::PATH_NOT_FOUND;
    case EEXIST: return error::FILE_EXISTS;
    case EACCES:
    case EPERM:
    case EROFS: return error::ACCESS_DENIED;
    default: return error::INVALID_PARAMETER;
    }
}


LONG SHGetFolderPath(int folder, QString& path) {
    const bool create = folder & CSIDL_FLAG_CREATE;
    // The create flag is masked off before the identifiers are compared: 0x801A is CSIDL_APPDATA
    // (0x001A) with the folder to be created.
    switch (folder & ~CSIDL_FLAG_CREATE) {
    case CSIDL_APPDATA:
    case CSIDL_LOCAL_APPDATA: path = dataHome(); break;
    case CSIDL_COMMON_APPDATA: path = QStringLiteral("/usr/share"); break;
    case CSIDL_PERSONAL: path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); break;
    case CSIDL_DESKTOP: path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); break;
    case CSIDL_PROGRAM_FILES: path = QStringLiteral("/usr/lib"); break;
    case CSIDL_WINDOWS: path = QStringLiteral("/etc"); break;
    case CSIDL_SYSTEM: path = QStringLiteral("/usr/bin"); break;
    default: path.clear(); return LONG(0x80070057);
    }
    path = withoutSlash(path);
    if (create) QDir().mkpath(path);
    return 0;
}

QString applicationFolderIn(const QString& dataHome) {
    return withoutSlash(dataHome) + QStringLiteral("/Norvane/QuillonMTV10");
}

QString applicationFolder() { return applicationFolderIn(dataHome()); }

DWORD GetTempPath(QString& path) {
    path = withoutSlash(QDir::tempPath()) + QLatin1Char('/');
    return DWORD(path.size());
}

QString GetTempFileName(const QString& folder, const QString& prefix) {
    QTemporaryFile file(withoutSlash(folder) + QLatin1Char('/') + prefix.left(3) + QStringLiteral("XXXX.tmp"));
    // Without this the file would be deleted when the QTemporaryFile goes out of scope, and the
    // caller would get the name of nothing.
    file.setAutoRemove(false);
    return file.open() ? file.fileName() : QString();
}

BOOL GetDiskFreeSpaceEx(const QString& folder, quint64* freeToCaller, quint64* total, quint64* totalFree) {
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady()) {
        SetLastError(error::PATH_NOT_FOUND);
        return FALSE;
    }
    // Each result pointer may be null. The space available to the caller can be less than the free
    // space, as a file system may keep blocks back for root.
    if (freeToCaller) *freeToCaller = quint64(storage.bytesAvailable());
    if (total) *total = quint64(storage.bytesTotal());
    if (totalFree) *totalFree = quint64(storage.bytesFree());
    return TRUE;
}

// One status call answers existence, kind and the owner's bits: every record load asks.
DWORD GetFileAttributes(const QString& path) {
    struct stat status {};
    const QByteArray encoded = QFile::encodeName(path);
    if (::stat(encoded.constData(), &status) != 0) {
        // stat gives ENOENT for a missing file and for a missing folder alike, so the parent tells
        // them apart: with only "/a" present, "/a/x" is FILE_NOT_FOUND and "/a/b/x" is
        // PATH_NOT_FOUND.
        SetLastError(QFileInfo(QFileInfo(path).path()).isDir() ? error::FILE_NOT_FOUND : error::PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    return attributesOf(encoded, S_ISDIR(status.st_mode), status.st_mode & S_IWUSR);
}

BOOL SetFileAttributes(const QString& path, DWORD attributes) {
    const QFileInfo info(path);
    if (!info.exists()) {
        SetLastError(error::FILE_NOT_FOUND);
        return FALSE;
    }
    const QString marker = hiddenMarker(path);
    if (attributes & FILE_ATTRIBUTE_HIDDEN) {
        QFile m(marker);
        // Opening for writing is what creates the empty marker; one that exists already is left
        // untouched.
        if (!m.exists() && !m.open(QIODevice::WriteOnly)) {
            SetLastError(error::ACCESS_DENIED);
            return FALSE;
        }
    } else {
        QFile::remove(marker);
    }
    QFile::Permissions p = QFile::permissions(path);
    // Read-only takes the write bits from everyone, while clearing it gives write back to the
    // owner alone: mode 0664 becomes 0444 and then 0644.
    if (attributes & FILE_ATTRIBUTE_READONLY) p &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    else p |= QFile::WriteOwner | QFile::WriteUser;
    return QFile::setPermissions(path, p) ? TRUE : FALSE;
}

FileToRead::FileToRead(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    // Opening a folder for reading succeeds too, so fd() can belong to a folder; attributes()
    // tells, and size() stays -1.
    m_fd = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (m_fd >= 0 && ::fstat(m_fd, &status) == 0) {
        m_attributes = attributesOf(encoded, S_ISDIR(status.st_mode), status.st_mode & S_IWUSR);
        if (S_ISREG(status.st_mode)) m_size = qint64(status.st_size);
        return;
    }
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    // A file that exists but may not be read ends here with valid attributes and fd() at -1, so
    // the two have to be checked separately.
    m_attributes = GetFileAttributes(path);
}
FileToRead::~FileToRead() {
    if (m_fd >= 0) ::close(m_fd);
}

bool HiddenAndWritable(const QString& path) {
    const DWORD now = GetFileAttributes(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, hidden among them, so it is ruled out before
    // single bits are looked at.
    return now != INVALID_FILE_ATTRIBUTES && (now & FILE_ATTRIBUTE_HIDDEN) && !(now & FILE_ATTRIBUTE_READONLY);
}

BOOL DeleteFile(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0) {
        SetLastError(detail::errorOfErrno(errno));
        return FALSE;
    }
    // Only after the unlink has succeeded, so that a file that could not be deleted stays hidden.
    QFile::remove(hiddenMarker(path));
    return TRUE;
}

BOOL MoveFile(const QString& from, const QString& to) {
    // rename would silently replace an existing target, so its existence has to be tested
    // beforehand.
    if (QFileInfo::exists(to)) {
        SetLastError(error::ALREADY_EXISTS);
        return FALSE;
    }
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        SetLastError(detail::errorOfErrno(errno));
        return FALSE;
    }
    carryMarker(from, to, true);
    return TRUE;
}

BOOL CopyFile(const QString& from, const QString& to, bool failIfExists) {
    // Tested before the destination is touched: a missing source must not cost the caller the file
    // at `to`.
    if (!QFileInfo::exists(from)) {
        SetLastError(error::FILE_NOT_FOUND);
        return FALSE;
    }
    if (QFileInfo::exists(to)) {
        if (failIfExists) {
            SetLastError(error::FILE_EXISTS);
            return FALSE;
        }
        // QFile::copy does not overwrite, so the old destination is removed first.
        QFile::remove(to);
    }
    if (!QFile::copy(from, to)) {
        SetLastError(error::ACCESS_DENIED);
        return FALSE;
    }
    carryMarker(from, to, false);
    return TRUE;
}

QString findFileIgnoringCase(const QString& path) {
    if (QFileInfo::exists(path)) return path;
    const QFileInfo info(path);
    const QDir folder(info.path());
    // Hidden and System are asked for so that dot files and special entries can match as well; the
    // first match in the listing's order is taken.
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0 && !isMarkerName(name))
            return folder.filePath(name);
    return {};
}

QList<FindData> findFiles(const QString& pattern) {
    const QFileInfo info(pattern);
    QList<FindData> found;
    const QDir folder(info.path());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                           QDir::NoDotAndDotDot,
                                                       QDir::Name)) {
        // Matching is done here and not by QDir's own name filters, because the Windows wildcard
        // rules differ from them.
        if (isMarkerName(entry.fileName()) || !detail::wildcardMatches(info.fileName(), entry.fileName())) continue;
        found << FindData{attributesOf(entry), entry.fileName(), quint64(entry.isDir() ? 0 : entry.size()),
                          entry.lastModified()};
    }
    return found;
}

QDateTime fileModificationTime(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

BOOL setFileModificationTime(const QString& path, const QDateTime& time) {
    const qint64 ms = time.toMSecsSinceEpoch();
    // The first entry is the access time, which UTIME_OMIT leaves as it is. The second splits
    // milliseconds: 1500 becomes 1 s and 500000000 ns.
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000}};
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0) {
        SetLastError(detail::errorOfErrno(errno));
        return FALSE;
    }
    return TRUE;
}

HANDLE CreateFile(const QString& path, DWORD access, DWORD shareMode, DWORD disposition) {
    // O_CLOEXEC keeps the descriptor out of programs this process starts; an inherited copy would
    // hold the lock after the handle is closed here.
    int flags = O_CLOEXEC;
    if ((access & GENERIC_READ) && (access & GENERIC_WRITE)) flags |= O_RDWR;
    else if (access & GENERIC_WRITE) flags |= O_WRONLY;
    else flags |= O_RDONLY;
    // Looked up before the open, since afterwards a file just created cannot be told from one that
    // was there.
    const bool exists = QFileInfo::exists(path);
    switch (disposition) {
    case CREATE_NEW:
        if (exists) {
            SetLastError(error::FILE_EXISTS);
            return INVALID_HANDLE_VALUE;
        }
        // O_EXCL makes the open itself fail if the file appears after the test above.
        flags |= O_CREAT | O_EXCL;
        break;
    // O_TRUNC is left out on purpose: the file is emptied further down, once the lock is held, so
    // an open refused for sharing leaves the other holder's content intact.
    case CREATE_ALWAYS: flags |= O_CREAT; break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case OPEN_EXISTING: break;
    default: SetLastError(error::INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0644);
    if (fd < 0) {
        SetLastError(detail::errorOfErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    // The sharing mode as a lock among the user's processes.
    if (::flock(fd, (shareMode == 0 ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        ::close(fd);
        // flock belongs to the open file, not to the process, so a second conflicting CreateFile
        // within this process ends here too. LOCK_NB makes it fail at once instead of waiting.
        SetLastError(error::SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    if (disposition == CREATE_ALWAYS && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        SetLastError(error::ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // The last error is set on success as well: with OPEN_ALWAYS and CREATE_ALWAYS, ALREADY_EXISTS
    // tells the caller that the file was there before.
    SetLastError(exists && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? error::ALREADY_EXISTS
                                                                                        : error::SUCCESS);
    return detail::addHandle(std::make_shared<File>(fd));
}

BOOL CreatePipe(HANDLE& readEnd, HANDLE& writeEnd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        readEnd = writeEnd = 0;
        SetLastError(error::NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    readEnd = detail::addHandle(std::make_shared<File>(fds[0]));
    writeEnd = detail::addHandle(std::make_shared<File>(fds[1]));
    return TRUE;
}

int fileDescriptor(HANDLE file) {
    // A handle of another kind of object fails the cast and gives -1, as an unknown one does. The
    // descriptor remains the File's own, so the caller must not close it.
    auto f = detail::handleAs<File>(file);
    return f ? f->fd() : -1;
}

BOOL WriteFile(HANDLE file, const QByteArray& data, DWORD* written) {
    if (written) *written = 0;
    const int fd = fileDescriptor(file);
    if (fd < 0) {
        SetLastError(error::INVALID_HANDLE);
        return FALSE;
    }
    // A reader that went away must not end this process: SIGPIPE is held back for the
    // calling thread and, when the write raised it, taken off again.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE pending from before is not this call's to remove. Pending signals of this kind do
    // not queue, so a second one would merge with it.
    const bool alreadyPending = sigismember(&pending, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    qsizetype done = 0;
    int failure = 0;
    while (done < data.size()) {
        // A write may take only part: of 100 bytes with 60 taken, the next round offers the 40
        // from offset 60. Empty data skips the loop and succeeds.
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing without an error counts as EIO; otherwise the loop could
            // run forever.
            failure = n < 0 ? errno : EIO;
            break;
        }
        done += n;
    }
    // Has to happen while the signal is still blocked: restoring the mask first would deliver it.
    // The zero timeout keeps the call from waiting.
    if (failure == EPIPE && !alreadyPending) {
        const timespec none{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    // Set on failure too, so the caller learns how much went out before the error.
    if (written) *written = DWORD(done);
    if (failure) {
        SetLastError(failure == EPIPE ? error::BROKEN_PIPE : detail::errorOfErrno(failure));
        return FALSE;
    }
    return TRUE;
}

}  // namespace win
