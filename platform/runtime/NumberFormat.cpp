/*
 * Writes a double as text under a number pattern. formatNumber cuts the pattern at its semicolons,
 * chooses a section by the value's sign and has parseSection turn it into a Section; formatSection
 * then gets rounded decimal digits from fixedDigits and lays them into the digit places. The sign
 * is handled in formatNumber alone, so formatSection and fixedDigits expect a value of zero or
 * more. Percent, thousands and exponent scaling travel as a shift of the decimal point, not as
 * arithmetic on the double.
 */
#include "FormatPatterns.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// One element of a pattern: a digit place, or literal text copied where it stands. text is empty
// for a place, and zero has meaning only for one.
struct Item {
    bool placeholder;
    bool zero = false;  // "0" rather than "#"
    QString text;       // literal text
};

// Literals stay in line among the digit places of their region, so 5551234 under "000-0000" gives
// "555-1234".
struct Section {
    QList<Item> integer, fraction, exponent;
    bool point = false, grouping = false, percent = false;
    int scale = 0;  // thousands dividers
    QString exponentMark;  // "E+", "e-" ...
};

// Quotes and backslashes stay in the pieces because walkPattern reads them again later; here they
// only keep a semicolon from splitting. The list has at least one entry, which formatNumber needs
// for its fallback to sections[0].
QStringList splitSections(const QString& pattern) {
    QStringList sections{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u';' && !quoted) {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
        if (c == u'"') quoted = !quoted;
        else if (c == u'\\' && !quoted && i + 1 < pattern.size()) sections.last() += pattern[++i];
    }
    return sections;
}

Section parseSection(const QString& pattern) {
    Section s;
    QList<Item>* region = &s.integer;
    // A comma's meaning depends on what follows, so commas wait here: a later digit place makes
    // them grouping ("#,##0"), the point or the end of the section makes them scaling ("0,.0",
    // "0,,").
    int pendingCommas = 0;
    const auto literal = [&](const QString& text) { region->append({false, false, text}); };
    walkPattern(pattern, literal, [&](qsizetype at) -> int {
        const QChar c = pattern[at];
        if (c == u'0' || c == u'#') {
            if (region == &s.integer && pendingCommas > 0) s.grouping = true;
            pendingCommas = 0;
            region->append({true, c == u'0', {}});
        } else if (c == u',' && region == &s.integer) {
            ++pendingCommas;
        } else if (c == u'.' && region == &s.integer) {
            s.point = true;
            region = &s.fraction;
        } else if ((c == u'E' || c == u'e') && at + 1 < pattern.size() &&
                   (pattern[at + 1] == u'+' || pattern[at + 1] == u'-') && region != &s.exponent) {
            s.exponentMark = pattern.mid(at, 2);
            region = &s.exponent;
            return 2;
        } else {
            // The percent sign changes the scale and is still printed where it stands.
            if (c == u'%') s.percent = true;
            literal(QString(c));
        }
        if (c != u',' && region != &s.integer && pendingCommas > 0) {
            s.scale += pendingCommas;  // commas just before the point divide by 1000 each
            pendingCommas = 0;
        }
        return 1;
    });
    s.scale += pendingCommas;
    return s;
}

int placeholders(const QList<Item>& items) {
    int n = 0;
    for (const Item& item : items) n += item.placeholder;
    return n;
}

// The decimal exponent of a finite value's 15-significant-digit form.
int decimalExponent(double value) {
    // The exponent is read after rounding, which matters next to a power of ten: 999.9999999999999
    // becomes 1.00000000000000e+03 and yields 3, not 2.
    const QString e = QString::number(value, 'e', 14);
    return e.mid(e.indexOf(u'e') + 1).toInt();
}

// The whole and fraction digits of a non-negative value times 10^shift rounded to `decimals`
// places, halves away from zero, from its 15-significant-digit form as the runtime rounds
// for display. The shift moves the decimal point in the digits, so a percentage or an
// exponent of a value near the end of the double range never overflows.
std::pair<QString, QString> fixedDigits(double value, int decimals, int shift = 0) {
    const QString e = QString::number(value, 'e', 14);
    QString digits = e.left(1) + e.mid(2, 14);
    // Where the point falls in digits: for 0.256 with shift 2 it is -1 + 1 + 2 = 2, so the whole
    // part is 25.
    int wholeDigits = value == 0 ? 1 : decimalExponent(value) + 1 + shift;
    if (wholeDigits < 0) {
        digits.prepend(QString(-wholeDigits, u'0'));
        wholeDigits = 0;
    }
    const int keep = wholeDigits + decimals;
    if (keep < digits.size()) {
        const bool up = digits[keep] >= u'5';
        digits.truncate(keep);
        // The carry runs left through nines and may pass the first digit: 9.995 at two decimals
        // keeps "999", turns it to "000" and gains a leading 1, giving 10 and 00. Index -1 also
        // serves when no digit is kept, so 0.5 at no decimals becomes 1.
        for (int i = keep - 1; up && i >= -1; --i) {
            if (i < 0) {
                digits.prepend(u'1');
                ++wholeDigits;
            } else if (digits[i] == u'9') {
                digits[i] = u'0';
                continue;
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
            }
            break;
        }
    }
    digits = digits.leftJustified(wholeDigits + decimals, u'0');
    // This ends up empty for a value that rounds below 1, which lets "#" print nothing and "0"
    // print its zero.
    QString whole = digits.left(wholeDigits);
    while (whole.startsWith(u'0')) whole.remove(0, 1);
    return {whole, digits.mid(wholeDigits)};
}

QString grouped(const QString& digits) {
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
        out += digits[i];
    }
    return out;
}

// Digits fill the placeholders from the right; the leftmost one takes any that remain.
QString fillWhole(const QList<Item>& items, QString digits, bool grouping) {
    // Counts the places from the first "0" rightwards, "#" included, as the least width when
    // grouping. "0,000" asks for 4, so 12 becomes "0012" and then "0,012".
    int zeros = 0;
    bool seenZero = false;
    for (const Item& item : items) {
        seenZero = seenZero || (item.placeholder && item.zero);
        zeros += item.placeholder && seenZero;
    }
    const int places = placeholders(items);
    // Without a digit place before the point the whole digits still appear, after any literals:
    // ".00" shows 12.5 as "12.50".
    if (places == 0) {
        QString out;
        for (const Item& item : items) out += item.text;
        return out + digits;
    }
    if (grouping) {
        const QString all = grouped(digits.rightJustified(zeros, u'0'));
        QString out;
        bool placed = false;
        for (const Item& item : items) {
            if (!item.placeholder) out += item.text;
            else if (!placed) out += all, placed = true;
        }
        return out;
    }
    QStringList parts;
    int seen = 0;
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        const Item& item = items[i];
        if (!item.placeholder) {
            parts.prepend(item.text);
            continue;
        }
        ++seen;
        QString part;
        if (!digits.isEmpty()) {
            // Under "00-00", 12345 gives 5, 4 and 3 to the right-hand places and "12" to the
            // leftmost: "123-45".
            part = seen == places ? digits : digits.right(1);
            digits.chop(part.size());
        } else if (item.zero) {
            part = QStringLiteral("0");
        }
        parts.prepend(part);
    }
    return parts.join(QString());
}

// Fraction digits fill the placeholders from the left; "#" places drop trailing zeros.
QString fillFraction(const QList<Item>& items, const QString& digits) {
    // The number of digits to print. Under "0.0##", 1.5 has the digits "500": both "#" places drop
    // their zero and the "0" place ends the scan, leaving "5".
    qsizetype used = digits.size();
    for (qsizetype i = items.size() - 1, d = digits.size() - 1; i >= 0 && d >= 0; --i) {
        if (!items[i].placeholder) continue;
        if (items[i].zero || digits[d] != u'0') break;
        used = d--;
    }
    QString out;
    qsizetype d = 0;
    for (const Item& item : items) {
        if (!item.placeholder) out += item.text;
        else if (d < used) out += digits[d++];
    }
    return out;
}

QString formatSection(double value, const Section& s) {
    const int shift = (s.percent ? 2 : 0) - 3 * s.scale;
    const int decimals = placeholders(s.fraction);
    QString exponentText;
    std::pair<QString, QString> digits = fixedDigits(value, decimals, shift);
    if (!s.exponentMark.isEmpty()) {
        const int wholePlaces = qMax(1, placeholders(s.integer));
        // Chosen so that the whole part fills its places: 12345 under "0.00E+00" takes exponent 4
        // and prints "1.23E+04".
        int exponent = value == 0 ? 0 : decimalExponent(value) + shift - (wholePlaces - 1);
        digits = fixedDigits(value, decimals, shift - exponent);
        // Rounding may add a digit: 9996 under "0.00E+00" first gives 10 and 00 with exponent 3,
        // so the digits are taken again with 4, for "1.00E+04".
        if (digits.first.size() > wholePlaces) digits = fixedDigits(value, decimals, shift - ++exponent);
        const QString sign = exponent < 0 ? QStringLiteral("-") : (s.exponentMark[1] == u'+' ? QStringLiteral("+") : QString());
        const QString expDigits = QString::number(std::abs(exponent));
        exponentText = s.exponentMark.left(1) + sign + fillWhole(s.exponent, expDigits, false);
    }
    // The point is printed even if no fraction digit remains: 5 under "#.##" gives "5.".
    return fillWhole(s.integer, digits.first, s.grouping) + (s.point ? "." : "") +
           fillFraction(s.fraction, digits.second) + exponentText;
}

}  // namespace

QString formatNumber(double value, const QString& pattern) {
    const QStringList sections = splitSections(pattern);
    const auto section = [&](int i) { return parseSection(i < sections.size() && !sections[i].isEmpty() ? sections[i] : sections[0]); };
    // The negative section gets the magnitude and has to write its own sign: -5 under "0;(0)"
    // gives "(5)".
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) return formatSection(-value, section(1));
    if (value == 0 && sections.size() > 2) return formatSection(0, section(2));
    const QString text = formatSection(std::fabs(value), section(0));
    // A negative value that rounds away loses its minus: -0.001 under "0.00" gives "0.00".
    const bool allZero = std::none_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return value < 0 && !allZero ? u'-' + text : text;
}

}  // namespace rt
