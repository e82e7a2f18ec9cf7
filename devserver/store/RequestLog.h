#pragma once
// The latest requests the servlet received, with their fields in the order they arrived, kept
// in memory for tests and the control path and appended to the data folder's request log.
// The file and the control path's lines are masked: passwords, the login certificate, document
// text and patient details appear as "****" and uploaded files by name and size only. So are
// the entries in memory, unless a test asks to keep what a client sent.
#include "devserver/connection/LoggedRequest.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>

namespace devserver {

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
