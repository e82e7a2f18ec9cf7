// The error-text parser: a top-level error text back into number, line, location and
// description, as the errors log records them.
#include "Internal.h"
#include "Procedure.h"
#include "modAppTrace.h"

#include <algorithm>

namespace modAppTrace {
using namespace detail;

namespace {
const QString kLinePhrase = QStringLiteral("The error occured at line:");

QString leadingDigits(const QString& text) {
    qsizetype n = 0;
    while (n < text.size() && text[n].isDigit()) ++n;
    return text.left(n);
}
}  // namespace

QString ErrorNumberFromText(const QString& text, qint32& endPosition) {
    endPosition = 0;
    const qsizetype at = text.indexOf(QStringLiteral("Error "), 0, Qt::CaseInsensitive);
    if (at < 0) return QStringLiteral("0");
    if (at > 0 && !QStringLiteral(" ,.-:").contains(text[at - 1])) return QStringLiteral("0");
    qsizetype i = at + 5;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    QString number;
    while (i < text.size() && (text[i].isDigit() || text[i] == QLatin1Char('-'))) number += text[i++];
    endPosition = qint32(i);
    return number.isEmpty() ? QStringLiteral("0") : number;
}

void ParseErrorText(const QString& text, QString& lineNumber, QString& errorNumber, QString& location,
                    QString& description) {
    lineNumber = QStringLiteral("0");
    errorNumber = QStringLiteral("0");
    location = QStringLiteral("Unknown");
    description = text;
    if (text.isEmpty()) return;
    qint32 numberEnd = 0;
    errorNumber = ErrorNumberFromText(text, numberEnd);
    const qsizetype phrase = text.indexOf(kLinePhrase);
    if (phrase < 0) return;

    const QString line = text.mid(phrase + kLinePhrase.size() + 1).trimmed();
    lineNumber = isDigits(line) ? line : leadingDigits(line);

    // The location line ends with its final full stop, just before the phrase's line break.
    const qsizetype locationEnd = text.lastIndexOf(QStringLiteral("\r\n"), phrase);
    const QString before = text.left(locationEnd < 0 ? phrase : locationEnd);
    const qsizetype blank = before.lastIndexOf(QLatin1Char(' '));
    if (blank < 0) return;
    QString where = before.mid(blank + 1);
    if (where.endsWith(QLatin1Char('.'))) where.chop(1);
    location = where.trimmed();

    const qsizetype inLine = text.lastIndexOf(QStringLiteral("\r\nin "), phrase);
    QString rest = text.mid(numberEnd, (inLine < 0 ? locationEnd : inLine) - numberEnd);
    if (rest.startsWith(QLatin1Char(':'))) rest.remove(0, 1);
    description = rest.trimmed();
}

void ParseErrorSource(const QString& source, QString& module, QString& member) {
    module.clear();
    member.clear();
    trace::Procedure proc("modAppTrace.ParseErrorSource");
    try {
        if (source.trimmed().isEmpty()) return;
        const qsizetype last = source.lastIndexOf(QLatin1Char('.'));
        if (last < 0) {
            member = source.trimmed();
            module = QStringLiteral("*");
            return;
        }
        member = source.mid(last + 1).trimmed();
        const qsizetype previous = source.lastIndexOf(QLatin1Char('.'), last - 1);
        module = last == 0 ? QString() : source.mid(previous + 1, last - previous - 1);
    } catch (...) {
        GlobalTrace(proc.source(), proc.topLevelText());
    }
}

qint32 lfnBackwardsInstr(const QString& text, const QString& sought, qint32 length) {
    trace::Procedure proc("modAppTrace.lfnBackwardsInstr");
    return proc.topLevel([&] {
        QString part = length >= 0 ? text.right(length) : text;
        std::reverse(part.begin(), part.end());
        const qsizetype at = part.indexOf(sought);
        return at < 0 ? qint32(0) : qint32(at);
    });
}

}  // namespace modAppTrace
