/*
 * refusedCommandLine looks for a stray word before it looks for an unknown key and reports just
 * one of them through tellFailure; when neither turns up it returns false and prints nothing.
 */
#include "KnownKeys.h"

#include "FailureNotice.h"
#include "modParseUtils.h"

namespace toolkit {

QString unknownKey(const QString& commandLine, const QStringList& known) {
    QString unknown;
    modParseUtils::ParseCommandLine(commandLine, [&](const QString& name, const QString&) {
        // Once a name is held, later unknown keys do not replace it.
        if (unknown.isEmpty() && !known.contains(name.toUpper())) unknown = name;
    });
    return unknown;
}

QString strayWord(const QString& commandLine) {
    const qsizetype delimiter = commandLine.indexOf(QLatin1Char('='));
    // In "bogus A=1 B=2" the part before the first "=" is "bogus A"; dropping A leaves bogus,
    // while "A=1 B=2" leaves nothing.
    QStringList words = commandLine.left(delimiter < 0 ? commandLine.size() : delimiter).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The last word in front of the "=" is the first key.
    if (delimiter >= 0 && !words.isEmpty()) words.removeLast();
    return words.value(0);
}

bool refusedCommandLine(const QString& program, const QString& commandLine, const QStringList& known, const QString& usage) {
    const QString stray = strayWord(commandLine);
    const QString unknown = stray.isEmpty() && !known.isEmpty() ? unknownKey(commandLine, known) : QString();
    if (stray.isEmpty() && unknown.isEmpty()) return false;
    tellFailure(program, (stray.isEmpty() ? QStringLiteral("unknown key ") + unknown
                                          : QStringLiteral("unknown argument ") + stray) +
                             QStringLiteral(". usage: ") + usage.section(QLatin1Char('\n'), 0, 0));
    return true;
}

}  // namespace toolkit
