/*
 * Searches, cuts and compares text, translating 1-based positions to QString's 0-based ones.
 * Functions that take a position, length or limit check it with requireArgument before anything
 * else, so a bad argument raises error 5 even for an empty text. Empty and out-of-range cases are
 * settled next, before the Qt calls. The functions share no state.
 */
#include "Strings.h"

#include "Error.h"

namespace rt {
namespace {

Qt::CaseSensitivity sensitivity(Compare compare) {
    return compare == Compare::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

void requireArgument(bool ok) {
    if (!ok) raise(err::InvalidProcedureCall);
}

}  // namespace

qint32 InStr(const QString& text, const QString& sought, Compare compare) { return InStr(1, text, sought, compare); }

qint32 InStr(qint32 start, const QString& text, const QString& sought, Compare compare) {
    requireArgument(start >= 1);
    if (text.isEmpty() || start > text.size()) return 0;
    if (sought.isEmpty()) return start;
    // indexOf returns -1 for no match, so adding 1 gives both the 1-based position and the 0 for
    // "not found".
    return qint32(text.indexOf(sought, start - 1, sensitivity(compare)) + 1);
}

qint32 InStrRev(const QString& text, const QString& sought, qint32 start, Compare compare) {
    requireArgument(start == -1 || start >= 1);
    if (text.isEmpty()) return 0;
    if (start == -1) start = qint32(text.size());
    if (start > text.size()) return 0;
    if (sought.isEmpty()) return start;
    // The last 0-based position at which a match still ends by start. For "banana", "an" and start
    // 4 it is 2, so the match at index 1 is found and 2 returned.
    const qsizetype from = start - sought.size();
    // lastIndexOf would take a negative index as counted from the end of the text.
    if (from < 0) return 0;
    return qint32(text.lastIndexOf(sought, from, sensitivity(compare)) + 1);
}

QString Mid(const QString& text, qint32 start, qint32 length) {
    requireArgument(start >= 1 && length >= -1);
    if (start > text.size()) return {};
    return length == -1 ? text.mid(start - 1) : text.mid(start - 1, length);
}

QString Left(const QString& text, qint32 length) {
    // QString::left returns the whole text for a negative length, so that is refused first.
    requireArgument(length >= 0);
    return text.left(length);
}

QString Right(const QString& text, qint32 length) {
    requireArgument(length >= 0);
    return text.right(length);
}

QString Replace(const QString& text, const QString& find, const QString& replacement, qint32 start, qint32 count,
                Compare compare) {
    requireArgument(start >= 1 && count >= -1);
    if (start > text.size()) return {};
    const QString rest = text.mid(start - 1);
    // An empty find would match without moving from, and with count -1 the loop would not end.
    if (find.isEmpty() || count == 0) return rest;
    QString out;
    qsizetype from = 0;
    for (qint32 done = 0; count == -1 || done < count; ++done) {
        const qsizetype at = rest.indexOf(find, from, sensitivity(compare));
        if (at < 0) break;
        out += rest.mid(from, at - from) + replacement;
        // Continues behind the match in the source, so inserted text is not searched again: "a" to
        // "aa" turns "aaa" into six letters.
        from = at + find.size();
    }
    return out + rest.mid(from);
}

QStringList Split(const QString& text, const QString& delimiter, qint32 limit, Compare compare) {
    requireArgument(limit >= -1);
    if (text.isEmpty() || limit == 0) return {};
    if (delimiter.isEmpty()) return {text};
    QStringList parts;
    qsizetype from = 0;
    // Stops one part short of limit to leave room for the rest: "a,b,c" cut at "," with limit 2
    // gives "a" and "b,c".
    while (limit == -1 || parts.size() < limit - 1) {
        const qsizetype at = text.indexOf(delimiter, from, sensitivity(compare));
        if (at < 0) break;
        parts.append(text.mid(from, at - from));
        from = at + delimiter.size();
    }
    parts.append(text.mid(from));
    return parts;
}

QString Join(const QStringList& parts, const QString& delimiter) { return parts.join(delimiter); }

QString LTrim(const QString& text) {
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ') ++first;
    return text.mid(first);
}

QString RTrim(const QString& text) {
    qsizetype last = text.size();
    while (last > 0 && text[last - 1] == u' ') --last;
    return text.left(last);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }

bool IsDecimalDigits(const QString& text) {
    if (text.isEmpty()) return false;
    // QChar::isDigit would also accept the digits of other scripts.
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

int StrComp(const QString& a, const QString& b, Compare compare) {
    // Qt promises only the sign of this result, so it is reduced to -1, 0 or 1.
    const int order = a.compare(b, sensitivity(compare));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace rt
