#include "platform/win/LockFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace win::detail {

LockFile::LockFile(const QString& path) {
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

LockFile LockFile::openForReading(const QString& path) {
    return LockFile(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
}

LockFile::~LockFile() {
    if (m_fd >= 0) ::close(m_fd);
}

LockFile::LockFile(LockFile&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }

LockFile& LockFile::operator=(LockFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

namespace {
bool lockWith(int fd, int operation) {
    while (::flock(fd, operation) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}
}  // namespace

bool LockFile::lockShared(bool wait) { return lockWith(m_fd, LOCK_SH | (wait ? 0 : LOCK_NB)); }
bool LockFile::lockExclusive(bool wait) { return lockWith(m_fd, LOCK_EX | (wait ? 0 : LOCK_NB)); }
void LockFile::unlock() { lockWith(m_fd, LOCK_UN); }

bool LockFile::heldElsewhere() const {
    if (m_fd < 0) return false;
    if (!lockWith(m_fd, LOCK_EX | LOCK_NB)) return true;
    lockWith(m_fd, LOCK_UN);
    return false;
}

QByteArray LockFile::readAll() const {
    QByteArray content;
    char buffer[4096];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, at);
        if (n <= 0) break;
        content.append(buffer, n);
        at += n;
    }
    return content;
}

// Emptied first only when the content shrinks, so no old tail is left behind it: a
// truncate waits on the file system's journal under load, and most rewrites (a counter,
// a state) keep their length or grow.
bool LockFile::writeAll(const QByteArray& content) {
    struct stat held {};
    if (::fstat(m_fd, &held) != 0 || (held.st_size > content.size() && ::ftruncate(m_fd, 0) != 0)) return false;
    return ::pwrite(m_fd, content.constData(), size_t(content.size()), 0) == content.size();
}

QString fileNameFor(const QString& name) {
    QString out;
    for (const char c : name.toUtf8()) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_')
            out += QLatin1Char(c);
        else
            out += QStringLiteral("%%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

bool heldByAnyone(const QString& path) { return LockFile::openForReading(path).heldElsewhere(); }

}  // namespace win::detail
