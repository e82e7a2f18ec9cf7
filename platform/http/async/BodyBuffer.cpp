#include "BodyBuffer.h"

#include <algorithm>

namespace http::async {

void BodyBuffer::clear() {
    m_memory.clear();
    m_memoryRead = 0;
    m_file.reset();
    m_fileWritten = m_fileRead = 0;
    m_ahead.clear();
    m_aheadRead = 0;
}

bool BodyBuffer::append(const char* data, qsizetype size) {
    if (!m_file && m_memory.size() + size > memoryLimit) {
        m_file = std::make_unique<QTemporaryFile>();
        const QByteArray held = m_memory.sliced(m_memoryRead);
        if (!m_file->open() || m_file->write(held) != held.size()) return false;
        m_fileWritten = held.size();
        m_memory.clear();
        m_memoryRead = 0;
    }
    if (!m_file) {
        m_memory.append(data, size);
        return true;
    }
    // A seek (or a size) flushes the file's buffer: only one after a read moves the position.
    if (m_file->pos() != m_fileWritten && !m_file->seek(m_fileWritten)) return false;
    if (m_file->write(data, size) != size) return false;
    m_fileWritten += size;
    return true;
}

QByteArray BodyBuffer::read(qsizetype size) {
    if (!m_file) {
        const QByteArray piece = m_memory.mid(m_memoryRead, size);
        m_memoryRead += piece.size();
        return piece;
    }
    // A seek and a read for every kilobyte taken cost a large download thousands of system
    // calls: the file is read a large block at a time.
    if (m_ahead.size() - m_aheadRead < size) {
        if (!m_file->seek(m_fileRead)) return {};
        const QByteArray more = m_file->read(std::max(size, readAhead));
        m_fileRead += more.size();
        m_ahead = m_ahead.sliced(m_aheadRead) + more;
        m_aheadRead = 0;
    }
    const QByteArray piece = m_ahead.mid(m_aheadRead, size);
    m_aheadRead += piece.size();
    return piece;
}

}  // namespace http::async
