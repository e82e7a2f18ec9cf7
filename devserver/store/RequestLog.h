#pragma once
// The latest requests the servlet received, with their fields in the order they arrived, kept
// in memory for tests and the control path and appended to the data folder's request log.
// The file and the control path's lines are masked: passwords, the login certificate, document
// text and patient details appear as "****" and uploaded files by name and size only. So are
// the entries in memory, unless a test asks to keep what a client sent.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <utility>

namespace devserver {

struct FilePart {
    QString field;        // the form-data name
    QString fileName;     // as the client declared it
    QString contentType;
    QByteArray content;   // empty once logged, or while the content is left in the spool
    qsizetype size = 0;   // of the content as it arrived
    // A large part of a spooled body stays there: `spoolBytes` of the file from `spoolOffset`.
    std::shared_ptr<QFile> spool;
    qint64 spoolOffset = 0;
    qint64 spoolBytes = 0;

    qint64 contentBytes() const { return spool ? spoolBytes : content.size(); }
    // The content's first `most` bytes, read from the spool where it lies there.
    QByteArray bytes(qint64 most = std::numeric_limits<qint64>::max()) const;
    // The content in order, a piece of at most a mebibyte at a time where it lies in the spool.
    void readPieces(const std::function<void(QByteArrayView)>& take) const;
};

struct LoggedRequest {
    int sequence = 0;
    QString method;
    QString path;
    QString login;  // from the Basic authorization, empty when none was sent
    QString contentType;
    int requestNumber = -1;  // -1 when the body named none
    QList<std::pair<QString, QString>> fields;  // in arrival order, decoded; none when the login failed
    // The same fields with each value the bytes the client sent, which is what the servlet
    // stores: a value that is no UTF-8 is kept as it came. Dropped from masked entries.
    QList<std::pair<QString, QByteArray>> sentFields;
    QList<FilePart> files;
    int status = 0;  // what the servlet answered (0 for a dropped connection)
    qsizetype fieldsCut = 0;  // fields past the log's bound on an entry, not kept in memory

    QString field(const QString& name) const;  // the first value, empty when absent
    QByteArray bytes(const QString& name) const;  // the first value as sent, empty when absent
    void addField(const QString& name, const QByteArray& sent);
    QStringList fieldNames() const;
    bool hasField(const QString& name) const;
};

struct RequestLogSettings {
    int entries = 1000;              // kept in memory, the oldest leaving first
    qint64 fileBytes = 4 << 20;      // past this the file moves to "<file>.1" and a new one begins
    qsizetype lineBytes = 64 << 10;  // a longer line is cut there, with a note of how much was cut
    bool keepSentValues = false;     // entries in memory keep values and file contents (tests of clients)
    // A masked entry in memory keeps this much of each value, with a note of the length cut,
    // and its fields up to entryBytes; all entries together take up to memoryBytes, the
    // oldest leaving first (the latest always stays).
    qsizetype valueChars = 4 << 10;
    qint64 entryBytes = 1 << 20;
    qint64 memoryBytes = 64 << 20;
};

class RequestLog {
public:
    // `file` may be empty: then the log is kept in memory only.
    explicit RequestLog(QString file = {}, RequestLogSettings settings = {});

    int nextSequence();
    void append(LoggedRequest request);
    QList<LoggedRequest> entries() const;
    void clear();  // in memory and on disk

    // One line per request: sequence, status, method, path, login, then the fields in
    // order, the file parts with their sizes and a note of fields cut, every value
    // percent-encoded.
    static QString lineFor(const LoggedRequest& request);

private:
    void write(const QByteArray& line);
    bool openFile();

    QString m_file;
    RequestLogSettings m_settings;
    std::atomic<int> m_sequence = 0;
    // The file, kept open for appending from its first line on, and its size, counted here
    // for the move to "<file>.1"; the lock is held to look at them, never while writing.
    std::mutex m_fileMutex;
    std::shared_ptr<QFile> m_out;
    qint64 m_fileBytes = 0;
    mutable std::mutex m_mutex;  // the entries in memory
    QList<LoggedRequest> m_entries;
    QList<qint64> m_entrySizes;  // what each entry takes, about
    qint64 m_bytes = 0;          // their sum
};

}  // namespace devserver
