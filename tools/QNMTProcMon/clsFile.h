#pragma once
// clsFile: one file handle with explicit access, sharing and creation settings, raw reads
// and writes, text writes, flush, close and the file's time stamps as text. The handle is
// a file descriptor; -1 is the invalid handle.
#include <QByteArray>
#include <QString>

namespace QNMTProcMon {

// An overlapped transfer's position in the file.
struct OVERLAPPED {
    qint64 Offset = 0;
};

inline constexpr quint32 GENERIC_READ = 0x80000000;
inline constexpr quint32 GENERIC_WRITE = 0x40000000;
inline constexpr quint32 CREATE_NEW = 1, CREATE_ALWAYS = 2, OPEN_EXISTING = 3, OPEN_ALWAYS = 4, TRUNCATE_EXISTING = 5;

class clsFile {
public:
    clsFile() = default;
    ~clsFile();
    clsFile(const clsFile&) = delete;
    clsFile& operator=(const clsFile&) = delete;

    void Clone(const QString& sPath, qint32 hFile, bool bUsesOverlapped);
    // Share mode, security attributes and flags are accepted as the system's call takes them.
    void Create(const QString& sPath, quint32 dwDesiredAccess, quint32 dwShareMode, const void* lpSecurityAttributes,
                quint32 dwCreationDisposition, quint32 dwFlagsAndAttributes);
    void ReadBytes(QByteArray& buffer, qint32 lBytesToRead, qint32& lBytesRead, OVERLAPPED* overlapped = nullptr);
    void WriteBytes(const QByteArray& data, qint32 lBytesToWrite, qint32& lBytesWritten, OVERLAPPED* overlapped = nullptr);
    void CloseFile();
    void WriteString(const QString& sText, qint32& lBytesWritten, OVERLAPPED* overlapped = nullptr);
    QString ReadString(qint32 lBytesToRead, qint32& lBytesRead, OVERLAPPED* overlapped = nullptr);
    void Flush();
    const QString& FilePath() const { return m_sFilePath; }
    qint32 FileHandle() const { return m_hFile; }
    bool UsesOverlappedIO() const { return m_bUsesOverlappedIO; }
    void OpenExistingFile(const QString& sPath, bool bReadOnly);
    // "MM-dd-yyyy HH:mm:ss" in local time; an empty path uses the file already open.
    QString LastModifiedTime(const QString& sPath = {});
    QString LastAccessTime(const QString& sPath = {});
    QString CreationTime(const QString& sPath = {});

private:
    enum class Stamp { Modified, Accessed, Created };
    void check(const QString& word, const OVERLAPPED* overlapped) const;
    QString timeStamp(const QString& sPath, Stamp which);

    QString m_sFilePath;
    qint32 m_hFile = -1;
    bool m_bUsesOverlappedIO = false;
};

}  // namespace QNMTProcMon
