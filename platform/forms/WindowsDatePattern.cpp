/*
 * Rewrites a Windows date pattern in the runtime's Format language and in Qt's. One scanner, walk,
 * cuts the pattern into runs of a single letter and literal text, and hands each piece in order to
 * one of two callbacks. The two public functions differ in the callbacks they pass, which append
 * to the result.
 */
#include "WindowsDatePattern.h"

#include <functional>

namespace forms {
namespace {

// Calls `token` with each run of one pattern letter and `literal` with everything else.
void walk(const QString& pattern, const std::function<void(const QString&)>& token, const std::function<void(const QString&)>& literal) {
    static const QString letters = QStringLiteral("dMyhHmst");
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            const qsizetype close = pattern.indexOf(u'\'', i + 1);
            // A quote that is never closed takes the rest of the pattern as text; i then lands
            // past the end and the loop stops.
            const qsizetype end = close < 0 ? pattern.size() : close;
            literal(pattern.mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (letters.contains(c)) {
            qsizetype j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            token(pattern.mid(i, j - i));
            i = j;
        } else {
            literal(QString(c));
            ++i;
        }
    }
}

// Punctuation and blanks mean themselves in both languages; letters and digits are quoted.
bool mayStandAlone(QChar c) { return !c.isLetterOrNumber() && c != u'\\' && c != u'"' && c != u'\''; }

// y and yy give the two-digit year, a longer run the four-digit one, yyy included.
QString yearOf(const QString& run) { return run.size() <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); }

}  // namespace

// "d MMM yy 'at' h:mm tt" comes out as "d mmm yy \a\t h:nn AM/PM".
QString runtimeDatePattern(const QString& windowsPattern) {
    QString out;
    walk(
        windowsPattern,
        [&](const QString& run) {
            switch (run[0].unicode()) {
            case u'M': out += QString(run.size(), u'm').left(4); break;
            // Minutes are written n, since m is the month's letter in this output.
            case u'm': out += run.size() == 1 ? QStringLiteral("n") : QStringLiteral("nn"); break;
            case u'H': out += run.size() == 1 ? QStringLiteral("h") : QStringLiteral("hh"); break;
            case u'y': out += yearOf(run); break;
            case u't': out += run.size() == 1 ? QStringLiteral("A/P") : QStringLiteral("AM/PM"); break;
            case u'd': out += run.left(4); break;
            default: out += run.left(2); break;  // h, s
            }
        },
        [&](const QString& text) {
            // The backslash covers one character, so each letter or digit gets its own.
            for (const QChar c : text) out += mayStandAlone(c) ? QString(c) : QStringLiteral("\\") + c;
        });
    return out;
}

QString qtDatePattern(const QString& windowsPattern) {
    QString out;
    walk(
        windowsPattern,
        [&](const QString& run) {
            switch (run[0].unicode()) {
            case u'y': out += yearOf(run); break;
            case u't': out += QStringLiteral("AP"); break;
            case u'M':
            case u'd': out += run.left(4); break;
            default: out += run.left(2); break;  // h, H, m, s
            }
        },
        [&](const QString& text) {
            // Gathers neighbouring letters and digits into one quoted piece: the text "at 5" gives
            // 'at', a bare blank and '5'.
            QString quoted;
            const auto flush = [&] {
                if (!quoted.isEmpty()) out += QLatin1Char('\'') + quoted + QLatin1Char('\'');
                quoted.clear();
            };
            for (const QChar c : text) {
                if (!mayStandAlone(c)) {
                    quoted += c;
                    continue;
                }
                flush();
                out += c;
            }
            // Text that ends in a letter or digit still has its last piece waiting here.
            flush();
        });
    return out;
}

}  // namespace forms
