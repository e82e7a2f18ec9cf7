#pragma once
// String functions with the runtime's semantics where they differ from Qt's: positions are
// 1-based and 0 means "not found", bad starts and lengths raise error 5, Trim removes only
// blanks (not tabs or line ends), Replace returns the text from its start position on.
#include <QString>
#include <QStringList>

namespace rt {

enum class Compare { Binary = 0, Text = 1 };

qint32 InStr(const QString& text, const QString& sought, Compare compare = Compare::Binary);
qint32 InStr(qint32 start, const QString& text, const QString& sought, Compare compare = Compare::Binary);
// Searches backwards from start (-1: the end) for a match that ends at or before it.
qint32 InStrRev(const QString& text, const QString& sought, qint32 start = -1,
                Compare compare = Compare::Binary);

QString Mid(const QString& text, qint32 start, qint32 length = -1);
QString Left(const QString& text, qint32 length);
QString Right(const QString& text, qint32 length);

// count -1 replaces every occurrence.
QString Replace(const QString& text, const QString& find, const QString& replacement, qint32 start = 1,
                qint32 count = -1, Compare compare = Compare::Binary);

// An empty text gives no parts; an empty delimiter gives the whole text as one part;
// limit -1 splits everywhere, otherwise the last part keeps the rest.
QStringList Split(const QString& text, const QString& delimiter = QStringLiteral(" "), qint32 limit = -1,
                  Compare compare = Compare::Binary);
QString Join(const QStringList& parts, const QString& delimiter = QStringLiteral(" "));

QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// One or more of the ASCII digits 0 to 9 and nothing else: the test an id passes before it
// names a file or goes into a request.
bool IsDecimalDigits(const QString& text);

// -1, 0 or 1.
int StrComp(const QString& a, const QString& b, Compare compare = Compare::Binary);

}  // namespace rt
