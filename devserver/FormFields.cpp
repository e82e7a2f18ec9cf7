/*
 * Splits request bodies into named fields: multipart bodies by their boundary, URL-encoded ones by
 * "&" and "=". Multipart parsing first records where each part lies and copies bytes only
 * afterwards, so that the largest part can take over the body's buffer. A separate counter follows
 * the delimiters of a body that is still growing. Malformed multipart bodies and forms with too
 * many fields give no result rather than a partial one.
 */
#include "FormFields.h"

#include <QRegularExpression>

#include <algorithm>

namespace devserver {
namespace {

// "+" as a blank and percent escapes decoded, in one pass from the body's own bytes: a form's
// values are copied once.
QByteArray decoded(QByteArrayView text) {
    const auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
    // Decoding never lengthens the text, so the input's size is enough room.
    QByteArray out(text.size(), Qt::Uninitialized);
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An incomplete or non-hex escape stays as it came: "%41" becomes "A", while "%4" and
        // "%zz" are kept.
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

// The parameter must stand at the start or after a semicolon or blank, so that looking for "name"
// does not match inside "filename".
QRegularExpression quotedParameter(const char* parameter) {
    return QRegularExpression(QStringLiteral("(?:^|[;\\s])%1=\"([^\"]*)\"").arg(QLatin1String(parameter)),
                              QRegularExpression::CaseInsensitiveOption);
}

FilePart partHead(const QByteArray& head) {
    FilePart part;
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes.
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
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
    // Lower case serves the search only; the boundary is cut from the original bytes, as its case
    // matters.
    const qsizetype at = contentType.toLower().indexOf("boundary=");
    if (at < 0) return {};
    QByteArray boundary = contentType.mid(at + 9);
    boundary = boundary.left(boundary.indexOf(';') < 0 ? boundary.size() : boundary.indexOf(';')).trimmed();
    if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    return boundary;
}

// The body is taken by value so that its buffer can be reused. A caller that still shares it makes
// the truncation below copy it first.
std::optional<QList<FilePart>> parseMultipart(QByteArray body, const QByteArray& boundary) {
    if (boundary.isEmpty()) return std::nullopt;
    const QByteArray delimiter = "--" + boundary, between = "\r\n" + delimiter;
    const QByteArrayView all(body);
    // Past the first delimiter (a preamble before it is no part).
    qsizetype at = all.startsWith(delimiter) ? delimiter.size() : all.indexOf(between);
    if (at < 0) return std::nullopt;
    if (!all.startsWith(delimiter)) at += between.size();
    // Where each part's head and content lie; the body is looked at once, front to back.
    struct Span {
        qsizetype head, headEnd, contentEnd;
    };
    QList<Span> spans;
    // Here `at` stands just past a delimiter: "--" ends the body, a line break starts a part.
    for (;;) {
        const QByteArrayView rest = all.sliced(at);
        if (rest.startsWith("--")) break;
        if (!rest.startsWith("\r\n")) return std::nullopt;
        at += 2;
        const QByteArrayView part = all.sliced(at);
        if (part == "--" || part == "--\r\n") break;
        // Two delimiters in a row enclose no part.
        if (part.startsWith(delimiter)) {
            at += delimiter.size();
            continue;
        }
        const qsizetype headEnd = all.indexOf("\r\n\r\n", at);
        if (headEnd < 0) return std::nullopt;
        // The line break before a delimiter belongs to the delimiter, not to the content. With
        // boundary "b", the body "--b\r\nA: 1\r\n\r\nhi\r\n--b--" gives head 5, headEnd 9 and
        // contentEnd 15, so the content is 15 - 9 - 4 = 2 bytes.
        const qsizetype next = all.indexOf(between, headEnd + 4);
        // A part that no delimiter follows makes the whole body invalid, so one cut short is not
        // taken for complete.
        if (next < 0) return std::nullopt;
        spans.append({at, headEnd, next});
        at = next + between.size();
    }
    // The largest content takes the body's own buffer rather than a copy of it: an upload
    // is held once.
    const auto size = [](const Span& s) { return s.contentEnd - s.headEnd - 4; };
    const qsizetype largest =
        std::max_element(spans.begin(), spans.end(), [&](const Span& a, const Span& b) { return size(a) < size(b); }) -
        spans.begin();
    QList<FilePart> parts;
    parts.reserve(spans.size());
    for (qsizetype i = 0; i < spans.size(); ++i) {
        parts.append(partHead(body.sliced(spans[i].head, spans[i].headEnd - spans[i].head)));
        if (i != largest) parts.last().content = body.sliced(spans[i].headEnd + 4, size(spans[i]));
    }
    // Without parts `largest` is 0 and nothing is moved. The move comes after the loop because the
    // heads and the other contents are still copied from the body there.
    if (largest < spans.size()) {
        QByteArray& content = parts[largest].content;
        content = std::move(body);
        // The end is cut first, while the offsets still count from the body's start.
        content.truncate(spans[largest].contentEnd);
        content.remove(0, spans[largest].headEnd + 4);
    }
    return parts;
}

// Expects the whole body received so far, not just the new bytes, as m_searched is an offset into
// it. A delimiter at the very start has no line break before it and is not counted.
qsizetype DelimiterCount::add(QByteArrayView body) {
    const QByteArray between = "\r\n--" + m_boundary;
    for (qsizetype at; (at = body.indexOf(between, m_searched)) >= 0; m_searched = at + between.size()) ++m_count;
    // The last between.size() - 1 bytes are searched again next time, as a delimiter may have
    // arrived in part. With a 5-byte delimiter and 12 bytes without a match, the next search
    // starts at 8. The maximum keeps it from going back into a delimiter already counted.
    m_searched = std::max(m_searched, body.size() - between.size() + 1);
    return m_count;
}

std::optional<QList<std::pair<QString, QByteArray>>> parseFormBytes(QByteArrayView body, qsizetype maxFields) {
    QList<std::pair<QString, QByteArray>> fields;
    // One pass, each field decoded from its place in the body: no list of the pieces first.
    for (qsizetype at = 0; at < body.size();) {
        // Exactly maxFields fields are accepted; one more refuses the form before it is decoded.
        if (fields.size() == maxFields) return std::nullopt;
        qsizetype end = body.indexOf('&', at);
        if (end < 0) end = body.size();
        const QByteArrayView pair = body.sliced(at, end - at);
        // Split before decoding, so an escaped "&" or "=" stays in its value. Only the first "="
        // separates: "a=b=c" gives "a" the value "b=c".
        const qsizetype equals = pair.indexOf('=');
        if (equals < 0) fields.append({QString::fromUtf8(decoded(pair)), QByteArray()});
        else fields.append({QString::fromUtf8(decoded(pair.first(equals))), decoded(pair.sliced(equals + 1))});
        at = end + 1;
    }
    return fields;
}

QList<std::pair<QString, QString>> parseFormBody(const QByteArray& body) {
    QList<std::pair<QString, QString>> fields;
    // A form over maxFormFields yields an empty list here, the same as an empty body.
    for (auto& [name, value] : parseFormBytes(body, maxFormFields).value_or(QList<std::pair<QString, QByteArray>>()))
        fields.append({name, QString::fromUtf8(value)});
    return fields;
}

}  // namespace devserver
