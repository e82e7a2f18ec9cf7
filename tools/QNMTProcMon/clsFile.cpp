/*
 * Puts Windows-style file calls on a POSIX descriptor: access and disposition values become open
 * flags, and overlapped offsets become pread and pwrite positions. Create or Clone sets the handle
 * and path that the transfers, Flush and the time stamps then share. ReadBytes and WriteBytes pass
 * through check before they touch the descriptor. Failures to open, transfer or query times are
 * raised, while those of closing and flushing are only logged.
 */
#include "clsFile.h"

#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace QNMTProcMon {

using trace::Procedure;

namespace {

constexpr qint32 kFileError = -1;
constexpr qint32 kTimeError = 50000;

// A request with neither access bit falls back to O_RDONLY. OPEN_EXISTING has no case of its own:
// it takes the default, where the missing O_CREAT makes open fail on an absent file. With both
// access bits it yields O_CLOEXEC | O_RDWR.
int openFlags(quint32 access, quint32 disposition) {
    const bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
    int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
    switch (disposition) {
    // O_EXCL makes open fail when the path already exists, instead of opening it.
    case CREATE_NEW: return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS: return flags | O_CREAT | O_TRUNC;
    case OPEN_ALWAYS: return flags | O_CREAT;
    case TRUNCATE_EXISTING: return flags | O_TRUNC;
    default: return flags;
    }
}

// Reads errno at the moment of the call, so it must run before anything that may overwrite errno.
QString code() { return QString::number(errno); }

}  // namespace

clsFile::~clsFile() { CloseFile(); }

// Takes the descriptor as it stands, without duplicating it, so CloseFile or the destructor closes
// it. Only this method sets the overlapped flag; Create leaves it unchanged.
void clsFile::Clone(const QString& sPath, qint32 hFile, bool bUsesOverlapped) {
    m_sFilePath = sPath;
    m_hFile = hFile;
    m_bUsesOverlappedIO = bUsesOverlapped;
}

void clsFile::Create(const QString& sPath, quint32 dwDesiredAccess, quint32, const void*, quint32 dwCreationDisposition,
                     quint32) {
    Procedure proc(QStringLiteral("clsFile.Create"));
    proc.inner([&] {
        if (m_hFile != -1 && ::close(m_hFile) != 0)
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Error ") + code() +
                                                            QStringLiteral(" closing existing file: ") +
                                                            QString::fromLocal8Bit(strerror(errno)));
        // Cleared before the open, so that a failed open leaves no handle and no path of the
        // former file.
        m_hFile = -1;
        m_sFilePath.clear();
        proc.step();
        const int fd = ::open(QFile::encodeName(sPath).constData(), openFlags(dwDesiredAccess, dwCreationDisposition), 0666);
        if (fd < 0)
            rt::raise(kFileError, QStringLiteral("Error ") + code() + QStringLiteral(" returned from CreateFile. File = ") + sPath);
        m_hFile = fd;
        m_sFilePath = sPath;
    });
}

// The flag and the argument must agree both ways: an overlapped object needs a position with each
// transfer, and a plain one refuses it.
void clsFile::check(const QString& word, const OVERLAPPED* overlapped) const {
    if (m_hFile == -1) rt::raise(kFileError, QStringLiteral("Unable to ") + word + QStringLiteral(" from file.  Invalid file handle"));
    if (m_bUsesOverlappedIO && !overlapped)
        rt::raise(kFileError, QStringLiteral("You must ") + word + QStringLiteral(" to this file with Overlapped IO"));
    if (!m_bUsesOverlappedIO && overlapped)
        rt::raise(kFileError, QStringLiteral("This file is not defined to use Overlapped IO"));
}

void clsFile::ReadBytes(QByteArray& buffer, qint32 lBytesToRead, qint32& lBytesRead, OVERLAPPED* overlapped) {
    Procedure proc(QStringLiteral("clsFile.ReadBytes"));
    proc.inner([&] {
        check(QStringLiteral("read"), overlapped);
        // Grown but never shrunk: a 100-byte buffer asked for 10 stays at 100, and only lBytesRead
        // tells how many bytes are fresh.
        if (buffer.size() < lBytesToRead) buffer.resize(lBytesToRead);
        // pread leaves the descriptor's own offset alone, while read starts at that offset and
        // advances it. Either may return fewer bytes than asked, and returns 0 at the end of the
        // file.
        const ssize_t n = overlapped ? ::pread(m_hFile, buffer.data(), size_t(lBytesToRead), overlapped->Offset)
                                     : ::read(m_hFile, buffer.data(), size_t(lBytesToRead));
        if (n < 0) rt::raise(kFileError, QStringLiteral("Error ") + code() + QStringLiteral(" reading from ") + m_sFilePath);
        lBytesRead = qint32(n);
    });
}

void clsFile::WriteBytes(const QByteArray& data, qint32 lBytesToWrite, qint32& lBytesWritten, OVERLAPPED* overlapped) {
    Procedure proc(QStringLiteral("clsFile.WriteBytes"));
    proc.inner([&] {
        check(QStringLiteral("Write"), overlapped);
        // Clamped to the data at hand: 10 asked of a 4-byte array writes 4, and a negative count
        // writes 0.
        const size_t count = size_t(qBound(0, lBytesToWrite, qint32(data.size())));
        const ssize_t n = overlapped ? ::pwrite(m_hFile, data.constData(), count, overlapped->Offset)
                                     : ::write(m_hFile, data.constData(), count);
        if (n < 0) rt::raise(kFileError, QStringLiteral("Error ") + code() + QStringLiteral(" Writing from ") + m_sFilePath);
        lBytesWritten = qint32(n);
    });
}

// Does nothing without a handle, so the destructor may follow an explicit close.
void clsFile::CloseFile() {
    if (m_hFile == -1) return;
    if (::close(m_hFile) != 0) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("clsFile.CloseFile"),
                                     QStringLiteral("Error ") + code() + QStringLiteral(" closing ") + m_sFilePath);
        return;
    }
    m_hFile = -1;
    m_sFilePath.clear();
}

void clsFile::WriteString(const QString& sText, qint32& lBytesWritten, OVERLAPPED* overlapped) {
    Procedure proc(QStringLiteral("clsFile.WriteString"));
    proc.inner([&] {
        const QByteArray bytes = sText.toLatin1();
        WriteBytes(bytes, qint32(bytes.size()), lBytesWritten, overlapped);
    });
}

QString clsFile::ReadString(qint32, qint32& lBytesRead, OVERLAPPED*) {
    lBytesRead = 0;
    modAppTrace::MsgBox(QStringLiteral("ReadString Not implemented yet"), 4096, QString(), 3);
    return QString();
}

void clsFile::Flush() {
    if (m_hFile == -1) return;
    if (::fsync(m_hFile) != 0)
        modAppTrace::GlobalErrorsLog(QStringLiteral("clsFile.Flush"), QStringLiteral("Error ") + code() +
                                                                          QStringLiteral(" flushing buffer contents of ") +
                                                                          m_sFilePath);
}

void clsFile::OpenExistingFile(const QString& sPath, bool bReadOnly) {
    Create(sPath, bReadOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE, 1, nullptr, OPEN_EXISTING, 128);
}

// A given path goes through Create, so it replaces the file open until then and stays open
// read-only afterwards.
QString clsFile::timeStamp(const QString& sPath, Stamp which) {
    Procedure proc(QStringLiteral("clsFile.TimeStamp"));
    return proc.inner([&] {
        if (!sPath.isEmpty()) OpenExistingFile(sPath, true);
        struct statx info {};
        // No system call has failed at this point, so errno is set by hand to give the message
        // below its code.
        if (m_hFile == -1) errno = EBADF;
        // The test for -1 comes first and skips the call. AT_EMPTY_PATH with an empty name makes
        // statx report on the descriptor itself.
        if (m_hFile == -1 || statx(m_hFile, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
            rt::raise(kTimeError, QStringLiteral("Error ") + code() + QStringLiteral(" in GetFileInformationByHandle"));
        // A file system that keeps no birth time gives its last status change instead.
        const statx_timestamp stamp = which == Stamp::Modified   ? info.stx_mtime
                                      : which == Stamp::Accessed ? info.stx_atime
                                      : (info.stx_mask & STATX_BTIME) ? info.stx_btime
                                                                       : info.stx_ctime;
        const QDateTime local = QDateTime::fromSecsSinceEpoch(stamp.tv_sec);
        return local.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(' ') + local.toString(QStringLiteral("HH:mm:ss"));
    });
}

QString clsFile::LastModifiedTime(const QString& sPath) { return timeStamp(sPath, Stamp::Modified); }
QString clsFile::LastAccessTime(const QString& sPath) { return timeStamp(sPath, Stamp::Accessed); }
QString clsFile::CreationTime(const QString& sPath) { return timeStamp(sPath, Stamp::Created); }

}  // namespace QNMTProcMon
