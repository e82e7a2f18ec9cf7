#include "RequestLog.h"

#include "DataFolder.h"

#include "shared/clientutil/LoggedFields.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <limits>

namespace devserver {
namespace {

const QString masked = QStringLiteral("****");

// Asked of every field of every request: the names case-folded, as a case-blind compare reads them.
bool isMasked(const QString& name) {
    static const QSet<QString> masked = [] {
        QSet<QString> names{QStringLiteral("certificate")};
        for (const QString& field : loggedfields::passwordFields() + loggedfields::privateFields()) names.insert(field.toCaseFolded());
        return names;
    }();
    return masked.contains(name.toCaseFolded());
}

// The text's UTF-8 percent-encoded, all but the unreserved characters and "/:@": the ASCII
// most values are is escaped as it is read, without the UTF-8 copy between.
QByteArray escaped(QStringView text) {
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toUtf8().toPercentEncoding("/:@");
    static constexpr char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char byte = char(c.unicode());
        const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                          (byte != '\0' && std::strchr("-._~/:@", byte));
        if (kept) out.append(byte);
        else out.append('%').append(hex[(byte >> 4) & 0xF]).append(hex[byte & 0xF]);
    }
    return out;
}

// A request's line, put together piece by piece: only its first `bound` bytes are kept and
// its whole length counted, so that a large value is never held whole in its escaped form.
// The line is ASCII: every value goes in percent-encoded.
class Line {
public:
    explicit Line(qsizetype bound) : m_bound(bound) {}

    void add(QByteArrayView piece) {
        if (m_kept.size() < m_bound) m_kept.append(piece.first(std::min(piece.size(), m_bound - m_kept.size())));
        m_size += piece.size();
    }

    // Line breaks, tabs and every other byte that could forge or split a line come out
    // escaped; a slice at a time, no slice ending inside a surrogate pair, so the bytes are
    // those of the value escaped whole.
    void addEscaped(QStringView value) {
        constexpr qsizetype slice = 16 << 10;
        for (qsizetype at = 0; at < value.size();) {
            qsizetype n = std::min(slice, value.size() - at);
            if (at + n < value.size() && value[at + n - 1].isHighSurrogate()) --n;
            add(escaped(value.sliced(at, n)));
            at += n;
        }
    }

    const QByteArray& kept() const { return m_kept; }
    qsizetype size() const { return m_size; }

private:
    const qsizetype m_bound;
    QByteArray m_kept;
    qsizetype m_size = 0;
};

LoggedRequest maskedCopy(LoggedRequest request) {
    for (auto& [name, value] : request.fields)
        if (isMasked(name)) value = masked;
    for (FilePart& file : request.files) {
        file.content.clear();
        file.spool.reset();
    }
    request.sentFields = {};  // clear() would keep the list's room
    return request;
}

// About what an entry takes in memory: its texts and a share of the lists' overhead for each.
qint64 sizeOf(const LoggedRequest& r) {
    constexpr qint64 perItem = 64;
    qint64 bytes = 256;
    for (const auto& [name, value] : r.fields) bytes += perItem + 2 * (name.size() + value.size());
    for (const auto& [name, value] : r.sentFields) bytes += perItem + 2 * name.size() + value.size();
    for (const FilePart& f : r.files) bytes += perItem + 2 * (f.field.size() + f.fileName.size()) + f.content.size();
    return bytes;
}

// A masked entry as memory keeps it: each value up to `chars`, noting the length cut, and
// the fields up to `bound` bytes, counting those cut.
void cutForMemory(LoggedRequest& r, qsizetype chars, qint64 bound) {
    qint64 bytes = 256;
    for (qsizetype i = 0; i < r.fields.size(); ++i) {
        auto& [name, value] = r.fields[i];
        if (value.size() > chars) value = value.left(chars) + QStringLiteral(" <%1 characters cut>").arg(value.size() - chars);
        bytes += 64 + 2 * (name.size() + value.size());
        if (bytes > bound) {
            r.fieldsCut = r.fields.size() - i;
            r.fields.resize(i);
            break;
        }
    }
    r.fields.squeeze();
}

void addLine(Line& line, const LoggedRequest& r) {
    auto field = [&line, first = true]() mutable {
        if (!first) line.add("&");
        first = false;
    };
    line.add(QByteArray::number(r.sequence) + '\t' + QByteArray::number(r.status) + '\t');
    for (const QString* head : {&r.method, &r.path, &r.login}) {
        line.addEscaped(*head);
        line.add("\t");
    }
    for (const auto& [key, value] : r.fields) {
        field();
        line.addEscaped(key);
        line.add("=");
        if (isMasked(key)) line.add(masked.toLatin1());
        else line.addEscaped(value);
    }
    for (const FilePart& f : r.files) {
        field();
        line.addEscaped(f.field);
        line.add("=<file ");
        line.addEscaped(f.fileName);
        line.add(", ");
        line.addEscaped(f.contentType);
        line.add(", " + QByteArray::number(f.size) + " bytes>");
    }
    if (r.fieldsCut > 0) {
        field();
        line.add("<" + QByteArray::number(r.fieldsCut) + " fields cut>");
    }
}

// One request's line within the bound, so that the file rolls at its size: the cut goes
// before an escape it would split.
QByteArray cappedLine(const LoggedRequest& r, qsizetype bound) {
    Line line(bound);
    addLine(line, r);
    const QByteArray& kept = line.kept();
    if (line.size() <= bound) return kept;
    qsizetype keep = std::max<qsizetype>(0, bound - 40);  // room for the note
    if (keep >= 1 && kept[keep - 1] == '%') keep -= 1;
    else if (keep >= 2 && kept[keep - 2] == '%') keep -= 2;
    return kept.left(keep) + " <" + QByteArray::number(line.size() - keep) + " bytes cut>";
}

}  // namespace

RequestLog::RequestLog(QString file, RequestLogSettings settings) : m_file(std::move(file)), m_settings(settings) {}

int RequestLog::nextSequence() { return ++m_sequence; }

QString RequestLog::lineFor(const LoggedRequest& r) {
    Line line(std::numeric_limits<qsizetype>::max());
    addLine(line, r);
    return QString::fromLatin1(line.kept());
}

void RequestLog::append(LoggedRequest request) {
    for (FilePart& file : request.files) {
        file.size = qsizetype(file.contentBytes());
        // A test that keeps what clients sent reads it as it would any other part.
        if (m_settings.keepSentValues && file.spool) file.content = file.bytes();
        file.spool.reset();
    }
    LoggedRequest entry = m_settings.keepSentValues ? std::move(request) : maskedCopy(std::move(request));
    const QByteArray line = m_file.isEmpty() ? QByteArray() : cappedLine(entry, m_settings.lineBytes) + '\n';
    if (!m_settings.keepSentValues) cutForMemory(entry, m_settings.valueChars, m_settings.entryBytes);
    const qint64 size = sizeOf(entry);
    if (!m_file.isEmpty()) write(line);
    std::lock_guard lock(m_mutex);
    m_entries.append(std::move(entry));
    m_entrySizes.append(size);
    m_bytes += size;
    qsizetype leaving = 0;
    for (qint64 bytes = m_bytes; m_entries.size() - leaving > 1 &&
                                 (m_entries.size() - leaving > m_settings.entries || bytes > m_settings.memoryBytes);
         ++leaving)
        bytes -= m_entrySizes[leaving];
    for (qsizetype i = 0; i < leaving; ++i) m_bytes -= m_entrySizes[i];
    m_entries.remove(0, leaving);
    m_entrySizes.remove(0, leaving);
}

void RequestLog::write(const QByteArray& line) {
    std::shared_ptr<QFile> out;
    {
        std::lock_guard lock(m_fileMutex);
        if (!openFile()) return;
        if (m_fileBytes + line.size() > m_settings.fileBytes) {
            m_out.reset();
            QFile::remove(m_file + ".1");
            QFile::rename(m_file, m_file + ".1");
            if (!openFile()) return;
        }
        m_fileBytes += line.size();
        out = m_out;
    }
    // Written through at once, so the line is on disk as the request's answer leaves; outside
    // the lock, as one append that no other line's splits, so a write the disk holds up keeps
    // no other request waiting on the lock (a line still being written as the file moves
    // lands at the end of the moved one).
    if (::write(out->handle(), line.constData(), size_t(line.size())) == line.size()) return;
    std::lock_guard lock(m_fileMutex);
    if (m_out == out) m_out.reset();  // measured again when next opened
}

bool RequestLog::openFile() {
    if (m_out) return true;
    auto out = std::make_shared<QFile>(m_file);
    if (!DataFolder::openPrivateForAppending(*out)) return false;
    m_fileBytes = out->size();
    m_out = std::move(out);
    return true;
}

QList<LoggedRequest> RequestLog::entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

void RequestLog::clear() {
    {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
        m_entrySizes.clear();
        m_bytes = 0;
    }
    if (m_file.isEmpty()) return;
    std::lock_guard lock(m_fileMutex);
    QFile::remove(m_file + ".1");
    QFile file(m_file);
    if (file.exists()) file.resize(0);
    m_fileBytes = 0;
}

}  // namespace devserver
