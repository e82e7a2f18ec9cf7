#pragma once
// An open file descriptor with flock helpers (internal). The kernel drops a process's
// locks when it ends, however it ends, which is what makes lock files a fair record
// of who holds a shared object.
#include "platform/win/Types.h"

#include <QByteArray>
#include <QString>

namespace win::detail {

class LockFile {
public:
    LockFile() = default;
    explicit LockFile(const QString& path);  // opens (creating, mode 0600); check isOpen()
    // An existing file opened for reading only, never created; check isOpen().
    static LockFile openForReading(const QString& path);
    ~LockFile();
    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    bool lockShared(bool wait = true);
    bool lockExclusive(bool wait = true);
    void unlock();
    // Whether a lock on the file is held through another opening of it, by any process.
    bool heldElsewhere() const;

    // Whole content, and replacing it in place (the file stays the same, so its locks do).
    QByteArray readAll() const;
    bool writeAll(const QByteArray& content);

private:
    explicit LockFile(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

// Holds an exclusive lock for a scope.
class ExclusiveLock {
public:
    explicit ExclusiveLock(LockFile& file) : m_file(file) { m_file.lockExclusive(); }
    ~ExclusiveLock() { m_file.unlock(); }

private:
    LockFile& m_file;
};

// The Windows error of a failed call's errno.
DWORD errorOfErrno(int e);

// A name made safe as one file name: letters, digits, '-' and '_' kept, anything else
// as %XX of its UTF-8 bytes.
QString fileNameFor(const QString& name);

// Whether any process holds a lock on the file now (it may be missing: then no).
bool heldByAnyone(const QString& path);

}  // namespace win::detail
