#include "ContactListFile.h"

#include "SharedTextBlocks.h"
#include "platform/runtime/Error.h"
#include "platform/win/PrivateFiles.h"

#include <QFile>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include <sys/stat.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace contactlistfile {
namespace {
// The most bytes an entry can take: its quotes, and its UTF-8 with every byte a quote doubled.
qsizetype entryRoom(const QStringEncoder& toUtf8, const QString& entry) { return 2 + 2 * toUtf8.requiredSpace(entry.size()); }

#if defined(__SSE2__)
// Narrows ASCII text to its bytes at `out`, sixteen characters at a time (the last sixteen
// overlapping those before them, and a shorter text's two halves of eight); false at a
// character beyond ASCII, what is at `out` then undefined. Most entries are ASCII, which
// the encoder, made for every text, takes three times as long over.
bool narrowAscii(QStringView text, char* out) {
    const char16_t* const in = text.utf16();
    const std::size_t size = std::size_t(text.size());
    const __m128i beyondAscii = _mm_set1_epi16(qint16(0xFF80));
    auto ascii = [&](__m128i units) {
        return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, beyondAscii), _mm_setzero_si128())) == 0xFFFF;
    };
    auto load = [&](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at)); };
    auto sixteen = [&](std::size_t at) {
        const __m128i low = load(at), high = load(at + 8);
        if (!ascii(_mm_or_si128(low, high))) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_packus_epi16(low, high));
        return true;
    };
    auto eight = [&](std::size_t at) {
        const __m128i units = load(at);
        if (!ascii(units)) return false;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + at), _mm_packus_epi16(units, units));
        return true;
    };
    if (size >= 16) {
        for (std::size_t i = 0; i + 16 <= size; i += 16)
            if (!sixteen(i)) return false;
        return size % 16 == 0 || sixteen(size - 16);
    }
    if (size >= 8) return eight(0) && eight(size - 8);
    for (std::size_t i = 0; i < size; ++i) {
        if (in[i] >= 0x80) return false;
        out[i] = char(in[i]);
    }
    return true;
}
#else
bool narrowAscii(QStringView, char*) { return false; }  // the encoder writes every entry
#endif

// Writes the entry at `out`, which has entryRoom bytes, and returns the end of what it
// wrote. Only an entry holding a quote is moved about to double it. The encoder writes a
// lone surrogate unlike QString::toUtf8, which made the saved files, so an entry it finds
// one in is written again through toUtf8.
char* putEntry(char* out, QStringEncoder& toUtf8, const QString& entry) {
    *out++ = '"';
    char* const start = out;
    if (narrowAscii(entry, out)) {
        out += entry.size();
    } else {
        out = toUtf8.appendToBuffer(out, entry);
        if (toUtf8.hasError()) {
            toUtf8.resetState();
            const QByteArray bytes = entry.toUtf8();
            out = std::copy(bytes.begin(), bytes.end(), start);
        }
    }
    if (std::memchr(start, '"', std::size_t(out - start))) {
        // From the back, each quote written twice.
        char* from = out;
        out += std::count(start, out, '"');
        for (char* to = out; from > start;) {
            const char c = *--from;
            *--to = c;
            if (c == '"') *--to = '"';
        }
    }
    *out++ = '"';
    return out;
}

// True when the file holds exactly these bytes; it is read in pieces, to the first that differs.
bool holdsExactly(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (file.size() != content.size() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return false;
    constexpr qsizetype kPiece = 1 << 20;
    QByteArray piece(qBound(qsizetype(1), content.size(), kPiece), Qt::Uninitialized);
    for (qsizetype at = 0; at < content.size();) {
        const qint64 got = file.read(piece.data(), qMin(kPiece, content.size() - at));
        if (got <= 0 || std::memcmp(piece.constData(), content.constData() + at, std::size_t(got)) != 0) return false;
        at += got;
    }
    return file.read(piece.data(), 1) == 0;
}

// A file that already holds the content is left as it is: a build that changes nothing
// pays for no durable replacement.
void replaceWhole(const QString& path, const QByteArray& content) {
    if (holdsExactly(path, content)) return;
    if (!win::replaceFileAtomically(path, content))
        rt::raise(rt::err::PathFileAccessError, rt::standardErrorText(rt::err::PathFileAccessError) +
                                                    QStringLiteral(": ") + path);
}

// The bytes of an entry, read in place while it is one stretch of the file; only an
// entry of several stretches (around a doubled quote) is joined first.
class EntryBytes {
public:
    void clear(const char* data) {
        m_data = data;
        m_start = m_end = 0;
        m_joined.clear();
        m_isJoined = false;
    }
    void add(qsizetype from, qsizetype to) {
        if (from == to) return;
        if (!m_isJoined && m_end == m_start) {
            m_start = from;
            m_end = to;
            return;
        }
        if (!m_isJoined) m_joined.assign(m_data + m_start, std::size_t(m_end - m_start));
        m_isJoined = true;
        m_joined.append(m_data + from, std::size_t(to - from));
    }
    std::string_view view() const {
        return m_isJoined ? std::string_view(m_joined) : std::string_view(m_data + m_start, std::size_t(m_end - m_start));
    }

private:
    const char* m_data = nullptr;
    qsizetype m_start = 0;
    qsizetype m_end = 0;
    std::string m_joined;
    bool m_isJoined = false;
};

// Reads the bytes of one entry at pos (quoted, where a doubled quote stands for one, then
// bare up to the next comma or line end); pos ends after the separator that follows it.
// Returns true when the entry ended its record. asWritten is cleared unless the entry and
// its separator are as write puts them: quoted, and a record ended by CR LF.
bool readEntry(const QByteArray& in, qsizetype& pos, EntryBytes& text, bool& asWritten) {
    const char* data = in.constData();
    const qsizetype size = in.size();
    text.clear(data);
    const bool quoted = pos < size && data[pos] == '"';
    if (quoted) {
        ++pos;
        while (true) {
            const void* quote = std::memchr(data + pos, '"', std::size_t(size - pos));
            const qsizetype at = quote ? static_cast<const char*>(quote) - data : size;
            const bool doubled = at + 1 < size && data[at + 1] == '"';
            text.add(pos, doubled ? at + 1 : at);
            pos = qMin(doubled ? at + 2 : at + 1, size);
            if (!doubled) break;
        }
    }
    const qsizetype bare = pos;
    while (pos < size && data[pos] != ',' && data[pos] != '\r' && data[pos] != '\n') ++pos;
    text.add(bare, pos);
    asWritten = asWritten && quoted && pos == bare;
    if (pos >= size) {
        asWritten = false;
        return true;
    }
    if (data[pos] == ',') {
        ++pos;
        return false;
    }
    const bool crlf = data[pos] == '\r' && pos + 1 < size && data[pos + 1] == '\n';
    asWritten = asWritten && crlf;
    if (data[pos] == '\r') ++pos;
    if (pos < size && data[pos] == '\n') ++pos;
    return true;
}
}  // namespace

void write(const QString& path, const Lists& lists, qint32 count) {
    // Each record is written in place into room made for its longest form. The room made
    // at once holds every entry's UTF-8 at its longest, so it is not moved as it fills
    // (pages never written take no memory); only quotes to double may need more.
    QStringEncoder toUtf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    qsizetype bound = 1;
    for (qint32 i = 0; i < count; ++i)
        for (const auto& list : lists) bound += 3 + toUtf8.requiredSpace(list->at(std::size_t(i)).size());
    QByteArray out(bound, Qt::Uninitialized);
    qsizetype used = 0;
    for (qint32 i = 0; i < count; ++i) {
        qsizetype room = qsizetype(lists.size()) + 1;  // the commas and CR LF
        for (const auto& list : lists) room += entryRoom(toUtf8, list->at(std::size_t(i)));
        if (out.size() - used < room) out.resize(qMax(used + room, 2 * out.size()));
        char* p = out.data() + used;
        for (std::size_t list = 0; list < lists.size(); ++list) {
            if (list > 0) *p++ = ',';
            p = putEntry(p, toUtf8, lists[list]->at(std::size_t(i)));
        }
        *p++ = '\r';
        *p++ = '\n';
        used = p - out.constData();
    }
    out.truncate(used);
    replaceWhole(path, out);
}

qint32 read(const QString& path, const Lists& lists, bool* asWritten) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::FileNotFound, rt::standardErrorText(rt::err::FileNotFound));
    const QByteArray in = file.readAll();
    const std::size_t capacity = lists[0] ? lists[0]->size() : 0;
    qsizetype pos = 0;
    qint32 records = 0;
    SharedTextBlocks strings;
    // The entry being read and the one before it, for the contact ID that is saved twice.
    std::array<EntryBytes, 2> entries;
    bool written = true;
    while (pos < in.size()) {
        if (std::size_t(records) >= capacity) rt::raise(rt::err::SubscriptOutOfRange);
        bool recordEnded = false;
        for (std::size_t list = 0; list < lists.size(); ++list) {
            if (recordEnded) rt::raise(rt::err::InputPastEndOfFile);
            EntryBytes& entry = entries[list % 2];
            recordEnded = readEntry(in, pos, entry, written);
            const std::string_view bytes = entry.view();
            QString& target = (*lists[list])[std::size_t(records)];
            // An entry equal to the one before it shares its text.
            if (list > 0 && bytes == entries[(list + 1) % 2].view()) {
                target = (*lists[list - 1])[std::size_t(records)];
                continue;
            }
            target = strings.fromUtf8(bytes);
            // Bytes that are no UTF-8 decode to replacement characters, which write would not
            // give back as they were.
            written = written && !QStringView(target).contains(QChar::ReplacementCharacter);
        }
        if (!recordEnded) rt::raise(-1, QStringLiteral("More than five entries in a record of ") + path);
        ++records;
    }
    if (asWritten) *asWritten = written;
    return records;
}

FileStamp stampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return {quint64(info.st_ino), qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

void writeLine(const QString& path, const QString& line) { replaceWhole(path, line.toUtf8() + "\r\n"); }

QString readFirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::FileNotFound, rt::standardErrorText(rt::err::FileNotFound));
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
}

}  // namespace contactlistfile
