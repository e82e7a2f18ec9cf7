#pragma once
// The two halves of Format, internal to the runtime library.
#include <QDateTime>
#include <QString>

namespace rt {

QString formatDate(const QDateTime& value, const QString& pattern);
QString formatNumber(double value, const QString& pattern);

// True for the named date formats and for patterns that hold a date or time token.
bool isDatePattern(const QString& pattern);

// Walks a pattern, handing quoted text and backslash escapes to `literal` and every other
// character, with its position, to `token`; `token` returns how many characters it used.
template <typename Literal, typename TokenFn>
void walkPattern(const QString& pattern, Literal literal, TokenFn token) {
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size()) {
            literal(QString(pattern[i + 1]));
            i += 2;
        } else if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            literal(pattern.mid(i + 1, end - i - 1));
            i = end + 1;
        } else {
            i += qMax<qsizetype>(1, token(i));
        }
    }
}

}  // namespace rt
