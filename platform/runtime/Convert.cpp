/*
 * Converts texts to numbers and Booleans, and numbers back to text. Apart from Val and the words
 * True and False, every text conversion goes through parseNumber, which checks the spelling itself
 * and gives nothing for a non-number and an infinity for one too large. numberOrMismatch turns
 * those two results into errors, and the integer conversions then round before they check the
 * range. Val shares only parseRadix with them and gives 0 where they would raise.
 */
#include "Convert.h"

#include "Error.h"
#include "Rounding.h"

#include <cmath>
#include <limits>

namespace rt {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QString trimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.mid(first, last - first);
}

// "&H1F", "&O17" or "&17": hex or octal digits, read as a 16-bit value when they fit in
// four hex (six octal) digits and as a 32-bit one otherwise, as the runtime's literals are.
std::optional<double> parseRadix(const QString& digits, int radix) {
    // Eight hex digits fill 32 bits exactly, but eleven octal digits can hold 33, so the value is
    // still checked below.
    if (digits.isEmpty() || digits.size() > (radix == 16 ? 8 : 11)) return std::nullopt;
    bool ok = false;
    const quint64 raw = digits.toULongLong(&ok, radix);
    if (!ok || raw > 0xFFFFFFFFull) return std::nullopt;
    // The digit count matters as well as the value: "&HFFFF" is -1, while "&H0FFFF" has five
    // digits and gives 65535.
    if (raw <= 0xFFFF && digits.size() <= (radix == 16 ? 4 : 6)) return double(qint16(quint16(raw)));
    return double(qint32(quint32(raw)));
}

qint64 roundedInRange(double value, qint64 lowest, qint64 highest) {
    // NaN has to be caught here, because both comparisons below are false for it.
    if (!std::isfinite(value)) raise(err::Overflow);
    const double rounded = roundHalfEven(value);
    if (rounded < double(lowest) || rounded > double(highest)) raise(err::Overflow);
    return qint64(rounded);
}

double numberOrMismatch(const QString& text) {
    const std::optional<double> number = parseNumber(text);
    if (!number) raise(err::TypeMismatch);
    if (!std::isfinite(*number)) raise(err::Overflow);
    return *number;
}

}  // namespace

std::optional<double> parseNumber(const QString& input) {
    const QString text = trimBlanks(input);
    if (text.startsWith(u'&')) {
        if (text.size() > 1 && (text[1] == u'H' || text[1] == u'h')) return parseRadix(text.mid(2), 16);
        if (text.size() > 1 && (text[1] == u'O' || text[1] == u'o')) return parseRadix(text.mid(2), 8);
        return parseRadix(text.mid(1), 8);
    }
    QString clean;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) clean += text[i++];
    bool digits = false;
    // A comma needs a digit before it, but the group size is not checked: "1,2,3" reads as 123 and
    // ",5" is refused.
    while (i < text.size() && (isDigit(text[i]) || (text[i] == u',' && digits))) {
        if (text[i] != u',') clean += text[i];
        digits = true;
        ++i;
    }
    if (i < text.size() && text[i] == u'.') {
        clean += u'.';
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            clean += text[i++];
            digits = true;
        }
    }
    // Some digit must stand before the exponent, so "", "-" and "." end here, while ".5" goes on.
    if (!digits) return std::nullopt;
    if (i < text.size() && QStringLiteral("eEdD").contains(text[i])) {
        clean += u'e';
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) clean += text[i++];
        const qsizetype exponentStart = i;
        while (i < text.size() && isDigit(text[i])) clean += text[i++];
        // An exponent letter without digits, as in "1e+", spoils the whole text here, whereas Val
        // reads 1 from it.
        if (i == exponentStart) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    bool ok = false;
    const double value = clean.toDouble(&ok);
    if (ok) return value;
    // toDouble refuses values beyond the double range; they are numbers that overflow.
    return clean.startsWith(u'-') ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
}

// parseNumber gives an infinity for "1E999", so the finite test is what makes this agree with
// CDbl, which raises for it.
bool IsNumeric(const QString& text) {
    const std::optional<double> number = parseNumber(text);
    return number && std::isfinite(*number);
}

double CDbl(const QString& text) { return numberOrMismatch(text); }

qint32 CLng(double value) {
    return qint32(roundedInRange(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}
qint32 CLng(const QString& text) { return CLng(numberOrMismatch(text)); }

qint16 CInt(double value) {
    return qint16(roundedInRange(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}
qint16 CInt(const QString& text) { return CInt(numberOrMismatch(text)); }

bool CBool(double value) { return value != 0.0; }

bool CBool(const QString& text) {
    const QString trimmed = trimBlanks(text);
    if (trimmed.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (trimmed.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    return CBool(numberOrMismatch(text));
}

// Blanks are removed before reading, so "1 2 3" gives 123. Commas are not skipped, so "1,234"
// gives 1.
double Val(const QString& input) {
    QString text;
    for (QChar c : input)
        if (c != u' ' && c != u'\t' && c != u'\n') text += c;
    qsizetype i = 0;
    // Moves i past the accepted characters and returns how many there were.
    const auto skip = [&](auto accepts) {
        const qsizetype from = i;
        while (i < text.size() && accepts(text[i])) ++i;
        return i - from;
    };
    if (text.startsWith(u'&') && text.size() > 1) {
        const bool hex = text[1] == u'H' || text[1] == u'h';
        i = (hex || text[1] == u'O' || text[1] == u'o') ? 2 : 1;
        const qsizetype start = i;
        skip([hex](QChar c) { return hex ? (isDigit(c) || (c.toLower() >= u'a' && c.toLower() <= u'f')) : (c >= u'0' && c <= u'7'); });
        // No digits, or too many for 32 bits, leave parseRadix without a result, which counts as
        // 0.
        return parseRadix(text.mid(start, i - start), hex ? 16 : 8).value_or(0.0);
    }
    const auto digit = [](QChar c) { return isDigit(c); };
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    skip(digit);
    if (i < text.size() && text[i] == u'.') {
        ++i;
        skip(digit);
    }
    QString number = text.left(i);
    if (i < text.size() && QStringLiteral("eEdD").contains(text[i])) {
        const qsizetype from = ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
        // The exponent joins the number only when it has digits: "2D3" becomes "2e3", and "1.5e"
        // stays 1.5.
        if (skip(digit) > 0) number += u'e' + text.mid(from, i - from);
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

QString CStr(double value) {
    // Negative zero also equals 0.0, so it is written without a sign.
    if (value == 0.0) return QStringLiteral("0");
    return QString::number(value, 'G', 15);
}
QString CStr(qint64 value) { return QString::number(value); }
QString CStr(qint32 value) { return QString::number(value); }
QString CStr(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace rt
