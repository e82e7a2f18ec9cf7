/*
 * Turns request bodies into fields and parts, for multipart forms and for urlencoded ones. A
 * multipart body, in memory or in a spool file, is read through BodyBytes; partSpans first finds
 * where each part lies, and only then are heads parsed and contents copied, moved or left in the
 * spool. The urlencoded functions walk the body from one "&" to the next and decode each piece on
 * its own. Functions that return an optional give none for a body they refuse, which differs from
 * an empty list.
 */
#include "FormFields.h"

#include "HttpMessages.h"

#include <QRegularExpression>

#include <algorithm>

namespace devserver {
namespace {

// "+" as a blank and percent escapes decoded, in one pass from the body's own bytes: a form's
// values are copied once.
QByteArray decoded(QByteArrayView text) {
    const auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    // Decoding never lengthens the text, so one buffer of the input's size is enough.
    QByteArray out(text.size(), Qt::Uninitialized);
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escape that is cut off or not hexadecimal stays as it is. "a%2Bb+c" gives "a+b c": 2
        // * 16 + 11 is 43, a plus sign, and as it is already written it does not become a blank.
        if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out[n++] = char(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out[n++] = c == '+' ? ' ' : c;
        }
    }
    out.truncate(n);
    return out;
}

// A quoted parameter of a Content-Disposition line ("name", "filename"), its percent form
// decoded: the client writes a quote, a line break and the percent sign itself so.
QString dispositionValue(const QByteArray& line, const QRegularExpression& quoted) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(quoted.match(QString::fromUtf8(line)).captured(1).toUtf8()));
}

QRegularExpression quotedParameter(const char* parameter) {
    // The start, semicolon or blank required before the name keeps "name" from matching inside
    // "filename".
    return QRegularExpression(QStringLiteral("(?:^|[;\\s])%1=\"([^\"]*)\"").arg(QLatin1String(parameter)),
                              QRegularExpression::CaseInsensitiveOption);
}

FilePart partHead(const QByteArray& head) {
    FilePart part;
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Trimming also takes off the "\r" that splitting at "\n" leaves.
        const QByteArray name = line.left(colon).trimmed().toLower(), value = line.mid(colon + 1).trimmed();
        if (name == "content-disposition") {
            static const QRegularExpression nameParameter = quotedParameter("name"),
                                            fileNameParameter = quotedParameter("filename");
            part.field = dispositionValue(value, nameParameter);
            part.fileName = dispositionValue(value, fileNameParameter);
        } else if (name == "content-type") {
            part.contentType = QString::fromUtf8(value);
        }
    }
    return part;
}

}  // namespace

QByteArray multipartBoundary(const QByteArray& contentType) {
    const qsizetype at = contentType.toLower().indexOf("boundary=");
    if (at < 0) return {};
    // Found in a lowered copy but cut from the original, since a boundary's case matters; 9 is the
    // length of "boundary=".
    QByteArray boundary = contentType.mid(at + 9);
    boundary = boundary.left(boundary.indexOf(';') < 0 ? boundary.size() : boundary.indexOf(';')).trimmed();
    if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    return boundary;
}

namespace {

// A body read where it lies: in memory, or in its spool file a window at a time.
class BodyBytes {
public:
    // The window is the whole body here, so ranges within it are always held and load, which needs
    // a file, is not reached.
    explicit BodyBytes(QByteArrayView memory) : m_size(memory.size()), m_window(memory) {}
    explicit BodyBytes(const QFile& file) : m_file(&file), m_size(file.size()) {}

    qint64 size() const { return m_size; }
    // Where `needle` first begins at or after `from`, -1 where nowhere.
    qint64 indexOf(QByteArrayView needle, qint64 from) {
        for (;;) {
            if (from + needle.size() > m_size) return -1;
            if (!holds(from, needle.size())) load(from);
            const qint64 found = m_window.indexOf(needle, from - m_start);
            if (found >= 0) return m_start + found;
            if (m_start + m_window.size() >= m_size) return -1;
            // The last needle.size() - 1 bytes are searched again: with a window of 1048576 bytes
            // from 0 and a needle of 4, the next search starts at 1048573. The needle has to fit
            // in a window for the search to move on.
            from = m_start + m_window.size() - needle.size() + 1;  // a match across the window's end
        }
    }
    bool has(qint64 at, QByteArrayView text) {
        if (at + text.size() > m_size) return false;
        if (!holds(at, text.size())) load(at);
        return m_window.sliced(at - m_start, text.size()) == text;
    }
    QByteArray copy(qint64 at, qint64 n) {
        // A range not wholly in the window is read by itself, and the window stays where the
        // search left it.
        if (holds(at, n)) return m_window.sliced(at - m_start, n).toByteArray();
        return readSpool(*m_file, at, n);
    }

private:
    static constexpr qint64 windowBytes = 1 << 20;

    bool holds(qint64 at, qint64 n) const { return at >= m_start && at + n <= m_start + m_window.size(); }
    void load(qint64 at) {
        m_buffer = readSpool(*m_file, at, std::min(windowBytes, m_size - at));
        m_start = at;
        // The view points into m_buffer, so it must be set anew whenever the buffer is replaced.
        m_window = m_buffer;
    }

    const QFile* m_file = nullptr;
    qint64 m_size;
    QByteArray m_buffer;
    qint64 m_start = 0;
    QByteArrayView m_window;
};

// Where a part's head and content lie in its body.
struct Span {
    // Offsets from the body's start: headEnd is where the blank line's "\r\n\r\n" begins,
    // contentEnd where the line break before the next delimiter does. With headEnd 60 and
    // contentEnd 164 the content runs from 64 and has 100 bytes.
    qint64 head, headEnd, contentEnd;
    qint64 contentStart() const { return headEnd + 4; }
    qint64 contentSize() const { return contentEnd - contentStart(); }
};

// The parts' places, or none when the body is cut off; the body is looked at once, front to back.
std::optional<QList<Span>> partSpans(BodyBytes& all, const QByteArray& boundary) {
    if (boundary.isEmpty()) return std::nullopt;
    const QByteArray delimiter = "--" + boundary, between = "\r\n" + delimiter;
    // Past the first delimiter (a preamble before it is no part).
    const bool atStart = all.has(0, delimiter);
    // Only a delimiter at the very start may lack the line break before it.
    qint64 at = atStart ? delimiter.size() : all.indexOf(between, 0);
    if (at < 0) return std::nullopt;
    if (!atStart) at += between.size();
    QList<Span> spans;
    for (;;) {
        if (all.has(at, "--")) break;
        // Other text after a delimiter refuses the whole body, so a content line that merely
        // begins with the delimiter does too.
        if (!all.has(at, "\r\n")) return std::nullopt;
        at += 2;
        const qint64 rest = all.size() - at;
        // Closing dashes set on a line of their own are taken as the end too, but only when
        // nothing follows them.
        if ((rest == 2 && all.has(at, "--")) || (rest == 4 && all.has(at, "--\r\n"))) break;
        // Two delimiters in a row enclose no part.
        if (all.has(at, delimiter)) {
            at += delimiter.size();
            continue;
        }
        const qint64 headEnd = all.indexOf("\r\n\r\n", at);
        if (headEnd < 0) return std::nullopt;
        // The search starts at the content's first byte, so an empty content, with the delimiter
        // right after the blank line, gives a size of 0.
        const qint64 next = all.indexOf(between, headEnd + 4);
        if (next < 0) return std::nullopt;
        spans.append({at, headEnd, next});
        at = next + between.size();
    }
    return spans;
}

}  // namespace

std::optional<QList<FilePart>> parseMultipart(QByteArray body, const QByteArray& boundary) {
    BodyBytes all{QByteArrayView(body)};
    const std::optional<QList<Span>> spans = partSpans(all, boundary);
    if (!spans) return std::nullopt;
    // The largest content takes the body's own buffer rather than a copy of it: an upload
    // is held once.
    const qsizetype largest =
        std::max_element(spans->begin(), spans->end(), [](const Span& a, const Span& b) { return a.contentSize() < b.contentSize(); }) -
        spans->begin();
    QList<FilePart> parts;
    parts.reserve(spans->size());
    for (qsizetype i = 0; i < spans->size(); ++i) {
        const Span& span = (*spans)[i];
        parts.append(partHead(body.sliced(span.head, span.headEnd - span.head)));
        // The largest is left empty for now; its bytes are taken below, once no other part needs
        // the body.
        if (i != largest) parts.last().content = body.sliced(span.contentStart(), span.contentSize());
    }
    // Without parts largest is 0, and this test keeps parts[0] from being reached.
    if (largest < spans->size()) {
        QByteArray& content = parts[largest].content;
        const Span& span = (*spans)[largest];
        content = std::move(body);
        // The end is cut first, as both offsets count from the body's start: 164 bytes are kept,
        // then the first 64 go, which leaves 100.
        content.truncate(span.contentEnd);
        content.remove(0, span.contentStart());
    }
    return parts;
}

std::optional<QList<FilePart>> parseSpooledMultipart(const std::shared_ptr<QFile>& body, const QByteArray& boundary,
                                                     qint64 mostValueBytes) {
    BodyBytes all(*body);
    const std::optional<QList<Span>> spans = partSpans(all, boundary);
    if (!spans) return std::nullopt;
    QList<FilePart> parts;
    parts.reserve(spans->size());
    qint64 valueBytes = 0;
    for (const Span& span : *spans) {
        // No client writes a part's head of this size: it is not read into memory.
        if (span.headEnd - span.head > spoolPieceBytes) return std::nullopt;
        parts.append(partHead(all.copy(span.head, span.headEnd - span.head)));
        FilePart& part = parts.last();
        // Counts values left in the spool too, so once the limit is passed every later value with
        // any content stays there. With a limit of 100 and small values of 60, 50 and 10 bytes the
        // sums are 60, 110 and 120: only the first is read into memory.
        if (isValuePart(part)) valueBytes += span.contentSize();
        if (span.contentSize() <= spoolPieceBytes && (!isValuePart(part) || valueBytes <= mostValueBytes)) {
            part.content = all.copy(span.contentStart(), span.contentSize());
        } else {
            // The part shares the file, which therefore lives as long as a part refers to it.
            part.spool = body;
            part.spoolOffset = span.contentStart();
            part.spoolBytes = span.contentSize();
        }
    }
    return parts;
}

qsizetype spooledDelimiters(const QFile& body, const QByteArray& boundary) {
    BodyBytes all(body);
    const QByteArray between = "\r\n--" + boundary;
    qsizetype count = 0;
    // A delimiter at the very start has no line break before it and is not counted, while the
    // closing one is.
    for (qint64 at = 0; (at = all.indexOf(between, at)) >= 0; at += between.size()) ++count;
    return count;
}

// Takes the whole body received so far, not just its new bytes, since m_searched is an offset into
// it.
qsizetype DelimiterCount::add(QByteArrayView body) {
    const QByteArray between = "\r\n--" + m_boundary;
    for (qsizetype at; (at = body.indexOf(between, m_searched)) >= 0; m_searched = at + between.size()) ++m_count;
    // Leaves the last bytes to be searched again, as a delimiter may be cut there: with one of 7
    // bytes and a body of 100 the next search starts at 94. The maximum keeps it from going back
    // into a delimiter already counted.
    m_searched = std::max(m_searched, body.size() - between.size() + 1);
    return m_count;
}

// The value is a view into the body and still encoded: "x=1&Name=a%20b" asked for "name" gives
// "a%20b". A field without "=" is passed over, and an absent field and an empty value both give an
// empty view.
QByteArrayView firstFormValue(QByteArrayView body, QByteArrayView name) {
    for (qsizetype at = 0; at <= body.size();) {
        qsizetype end = body.indexOf('&', at);
        if (end < 0) end = body.size();
        const QByteArrayView field = body.sliced(at, end - at);
        if (field.size() > name.size() && field[name.size()] == '=' && field.first(name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return field.sliced(name.size() + 1);
        at = end + 1;
    }
    return {};
}

std::optional<QList<std::pair<QString, QByteArray>>> parseFormBytes(QByteArrayView body, qsizetype maxFields) {
    QList<std::pair<QString, QByteArray>> fields;
    // One pass, each field decoded from its place in the body: no list of the pieces first.
    for (qsizetype at = 0; at < body.size();) {
        // Exactly maxFields fields are accepted; one more refuses the whole body rather than
        // shortening the list.
        if (fields.size() == maxFields) return std::nullopt;
        qsizetype end = body.indexOf('&', at);
        if (end < 0) end = body.size();
        const QByteArrayView pair = body.sliced(at, end - at);
        // Split at the first "=" and before decoding: "a=b=c" gives "a" the value "b=c", and a
        // "%3D" in a name does not split it.
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0) fields.append({QString::fromUtf8(decoded(pair)), QByteArray()});
        else fields.append({QString::fromUtf8(decoded(pair.first(equals))), decoded(pair.sliced(equals + 1))});
        at = end + 1;
    }
    return fields;
}

QList<std::pair<QString, QString>> parseFormBody(const QByteArray& body) {
    QList<std::pair<QString, QString>> fields;
    // A body with too many fields gives an empty list here, just as an empty body does.
    for (auto& [name, value] : parseFormBytes(body, maxFormFields).value_or(QList<std::pair<QString, QByteArray>>()))
        fields.append({name, QString::fromUtf8(value)});
    return fields;
}

// A part the body was read into, or one it left in its spool.
QByteArray FilePart::bytes(qint64 most) const {
    if (!spool) return most >= content.size() ? content : content.first(qsizetype(most));
    return readSpool(*spool, spoolOffset, std::min(most, spoolBytes));
}

// Content in memory comes as one piece, even when empty, while an empty spooled part makes no
// call. A spooled piece lives only during its call, so `take` must copy what it keeps.
void FilePart::readPieces(const std::function<void(QByteArrayView)>& take) const {
    if (!spool) return take(content);
    for (qint64 at = 0; at < spoolBytes; at += spoolPieceBytes)
        take(readSpool(*spool, spoolOffset + at, std::min<qint64>(spoolPieceBytes, spoolBytes - at)));
}

}  // namespace devserver
