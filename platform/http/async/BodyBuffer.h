#pragma once
// The body of an answer between its arrival and its reading: held in memory while small,
// moved to a private temporary file once it grows large, read from the front.
#include <QByteArray>
#include <QTemporaryFile>
#include <memory>

namespace http::async {

class BodyBuffer {
public:
    static constexpr qsizetype memoryLimit = 4 * 1024 * 1024;

    void clear();
    // False when the temporary file cannot take the bytes.
    bool append(const char* data, qsizetype size);
    // Up to size bytes from the front; empty at the end.
    QByteArray read(qsizetype size);

private:
    // What is read of the file at a time, for readers that take a kilobyte at a time.
    static constexpr qsizetype readAhead = 256 * 1024;

    QByteArray m_memory;
    qsizetype m_memoryRead = 0;
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_fileWritten = 0, m_fileRead = 0;
    QByteArray m_ahead;  // read from the file, not yet handed out
    qsizetype m_aheadRead = 0;
};

}  // namespace http::async
