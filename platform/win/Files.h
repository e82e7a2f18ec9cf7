#pragma once
// Special folders, the temporary folder, free disk space, file attributes and times,
// file search, and opening a file with a sharing mode.
//
// The hidden attribute is kept beside the file as an empty marker ".<name>.hidden" in
// the same folder, so it survives a rewrite of the file by replacement; the delete,
// move and copy calls here carry the marker along. Read-only is the owner's write
// permission. File search matches names without regard to case, as the Windows rule
// has it, and never reports the markers.
//
// Sharing modes hold among the user's processes that open files here: a handle opened
// with share mode 0 keeps an exclusive lock on the file, one with any sharing a shared
// lock; an open that conflicts fails with SHARING_VIOLATION.
#include "platform/win/Types.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace win {

// Folder identifiers.
constexpr int CSIDL_DESKTOP = 0x0000;
constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_APPDATA = 0x001A;
constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
constexpr int CSIDL_COMMON_APPDATA = 0x0023;
constexpr int CSIDL_WINDOWS = 0x0024;
constexpr int CSIDL_SYSTEM = 0x0025;
constexpr int CSIDL_PROGRAM_FILES = 0x0026;
constexpr int CSIDL_FLAG_CREATE = 0x8000;

// The folder without a trailing "/"; 0 (S_OK) or a nonzero code (E_INVALIDARG
// 0x80070057 for an identifier it does not know). Application data (roaming and
// local) is the XDG data home, or QUILLON_APPDATA when set; with CSIDL_FLAG_CREATE the
// folder is created when missing.
LONG SHGetFolderPath(int folder, QString& path);

// The system's application folder below a data home: "<data home>/Norvane/QuillonMTV10".
// Whatever the system writes for the user (logs, records, the word processor's lists and
// templates, the runtime folder of a private data home, Qt's own settings) lies inside it.
QString applicationFolderIn(const QString& dataHome);
// The same below this process's application data (QUILLON_APPDATA, else the XDG data home).
QString applicationFolder();

// The temporary folder with a trailing "/", and its length.
DWORD GetTempPath(QString& path);
// Unique file "<prefix>XXXX.tmp" in the folder, created empty; "" on failure.
QString GetTempFileName(const QString& folder, const QString& prefix);

BOOL GetDiskFreeSpaceEx(const QString& folder, quint64* freeToCaller, quint64* total, quint64* totalFree);

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// INVALID_FILE_ATTRIBUTES with FILE_NOT_FOUND for a missing path.
DWORD GetFileAttributes(const QString& path);
// Sets hidden and read-only as asked; the other bits are accepted and not kept.
BOOL SetFileAttributes(const QString& path, DWORD attributes);
// Hidden and writable, as clearing a file's attributes and then setting it hidden leaves it:
// a caller that would do both around a read or a write can leave such a file as it is.
bool HiddenAndWritable(const QString& path);

// A file opened to be read, its attributes told by the open descriptor: one look-up of its
// path fewer than GetFileAttributes and an open of their own. Where it cannot be opened,
// fd() is -1 and the attributes (and the last error) are GetFileAttributes' own.
class FileToRead {
public:
    explicit FileToRead(const QString& path);
    ~FileToRead();
    FileToRead(const FileToRead&) = delete;
    FileToRead& operator=(const FileToRead&) = delete;
    int fd() const { return m_fd; }
    DWORD attributes() const { return m_attributes; }
    // Its size where it is an opened regular file, else -1.
    qint64 size() const { return m_size; }

private:
    int m_fd = -1;
    qint64 m_size = -1;
    DWORD m_attributes = INVALID_FILE_ATTRIBUTES;
};

BOOL DeleteFile(const QString& path);
BOOL MoveFile(const QString& from, const QString& to);  // fails when `to` exists
BOOL CopyFile(const QString& from, const QString& to, bool failIfExists);

// The path of the existing file or folder whose name matches the last part of path
// without regard to case ("Local_12.DOC" for ".../Local_12.doc"); the exact name wins
// when both exist; "" when none matches. Only the last part is matched so.
QString findFileIgnoringCase(const QString& path);

struct FindData {
    DWORD attributes = 0;
    QString fileName;  // name only
    quint64 size = 0;
    QDateTime lastWriteTime;
};
// Entries of the pattern's folder whose names match its last part, "." and ".."
// excluded, by name. The wildcards follow the Windows rules ("*.*" and
// "*" match every name, a trailing "?" may match nothing; see Wildcards.h).
QList<FindData> findFiles(const QString& pattern);

// Modification time in local time; invalid for a missing file.
QDateTime fileModificationTime(const QString& path);
BOOL setFileModificationTime(const QString& path, const QDateTime& time);

// Opening with a sharing mode (see above).
constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr HANDLE INVALID_HANDLE_VALUE = static_cast<HANDLE>(-1);
// INVALID_HANDLE_VALUE on failure, with FILE_NOT_FOUND, ACCESS_DENIED, FILE_EXISTS or
// SHARING_VIOLATION as the last error. CloseHandle closes it.
HANDLE CreateFile(const QString& path, DWORD access, DWORD shareMode, DWORD disposition);
// An anonymous pipe: what is written to writeEnd is read from readEnd. FALSE when the
// system has no descriptors left. CloseHandle closes each end.
BOOL CreatePipe(HANDLE& readEnd, HANDLE& writeEnd);
// The open file descriptor behind a handle of CreateFile or CreatePipe (-1 for none),
// to read and write.
int fileDescriptor(HANDLE file);
// Writes all of data (blocking while a pipe is full). A pipe whose reader has gone
// fails with BROKEN_PIPE and leaves the process running; written gets what went out.
BOOL WriteFile(HANDLE file, const QByteArray& data, DWORD* written = nullptr);

}  // namespace win
