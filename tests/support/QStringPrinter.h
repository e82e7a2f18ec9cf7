#pragma once
// Lets test failures show QString values and lists of them as text. Every test's sources
// include it by the test support's compile options.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i) *out << (i ? ", \"" : "\"") << list.at(i).toStdString() << '"';
    *out << '}';
}
