#include "modParseUtils.h"

#include "Usage.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"


namespace modParseUtils {

namespace {

const QChar kBlank = QLatin1Char(' ');

// 1-based position of the first c at or after start; 0 when none (also beyond the end).
qint32 positionFrom(const QString& text, qint32 start, QChar c) {
    if (start < 1 || start > text.size()) return 0;
    return qint32(text.indexOf(c, start - 1)) + 1;
}

// 1-based position of the last c before position; 0 when none.
qint32 lastBefore(const QString& text, qint32 position, QChar c) {
    if (position <= 1) return 0;
    return qint32(text.lastIndexOf(c, position - 2)) + 1;
}

// Text from the 1-based first position up to, not including, the 1-based end.
QString between(const QString& text, qint32 first, qint32 end) {
    return end > first ? text.mid(first - 1, end - first) : QString();
}

QString trimmedOfBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == kBlank) ++first;
    while (last > first && text.at(last - 1) == kBlank) --last;
    return text.mid(first, last - first);
}

}  // namespace

void GetNextParmName(const QString& text, qint32 start, qint32& namePosition, qint32& delimPosition,
                     QString& name) {
    trace::Procedure proc(QStringLiteral("modParseUtils.GetNextParmName"));
    name.clear();
    namePosition = 0;
    delimPosition = 0;
    proc.logged([&] {
        proc.step();
        if (start > 0) delimPosition = positionFrom(text, start, QLatin1Char('='));
        if (delimPosition == 0) return;
        // The first name runs from the first character, leading blanks included.
        namePosition = start == 1 ? 1 : lastBefore(text, delimPosition, kBlank) + 1;
        name = between(text, namePosition, delimPosition);
    });
}

bool GetTheParmsByDelim(const QString& text, const QString& candidate, qint32& position, const QString& delimiter) {
    const qint32 delimInCandidate = qint32(candidate.indexOf(delimiter)) + 1;
    if (delimInCandidate == 0) return false;
    modAppTrace::GlobalTrace(QStringLiteral("modparseUtils.GetNextCommandLineParm"),
                             QStringLiteral("TRUE  lOldDelimPosition - ") + QString::number(delimInCandidate));
    const qint32 blank = positionFrom(text, position + 1, kBlank);
    position = blank != 0 ? blank : qint32(text.size()) + 1;
    return true;
}

void GetNextCommandLineParm(const QString& text, qint32 start, qint32& nextStart, QString& name, QString& value) {
    trace::Procedure proc(QStringLiteral("modParseUtils.GetNextCommandLineParm"));
    name.clear();
    value.clear();
    proc.logged([&] {
        proc.step();
        qint32 namePosition = 0, delimPosition = 0;
        GetNextParmName(text, start, namePosition, delimPosition, name);
        if (name.isEmpty()) return;

        const qint32 valueStart = delimPosition + 1;
        qint32 nextNamePosition = 0, nextDelimPosition = 0;
        QString nextName;
        GetNextParmName(text, valueStart, nextNamePosition, nextDelimPosition, nextName);
        if (nextName.isEmpty()) {
            value = trimmedOfBlanks(text.mid(valueStart - 1));
            nextStart = 0;
            return;
        }
        // The blank in front of the next name; but a "next name" that holds an "=" means
        // this value holds one with no blank before it, so the value ends at its first blank.
        qint32 end = nextNamePosition - 1;
        qint32 afterDelim = delimPosition;
        if (GetTheParmsByDelim(text, nextName, afterDelim)) end = afterDelim;
        value = trimmedOfBlanks(between(text, valueStart, end));
        nextStart = end;
    });
}

void ParseCommandLine(const QString& commandLine, const AssignCommandLineParm& assign) {
    trace::Procedure proc(QStringLiteral("modParseUtils.ParseCommandLine"));
    proc.logged([&] {
        proc.step();
        qint32 start = 1;
        for (;;) {
            QString name, value;
            GetNextCommandLineParm(commandLine, start, start, name, value);
            if (name.isEmpty()) return;
            assign(name, value);
        }
    });
}

QString sfnCommandLineText(const QStringList& argumentsAfterProgram) { return argumentsAfterProgram.join(kBlank); }

QString sfnCommandLineText(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return sfnCommandLineText(arguments);
}

void ParseCommandLine(int argc, const char* const* argv, const AssignCommandLineParm& assign) {
    ParseCommandLine(sfnCommandLineText(argc, argv), assign);
}

bool UsageRequested(int argc, const char* const* argv, const QString& usage) {
    return toolkit::usageRequested(argc, argv, usage.toLocal8Bit().constData());
}

}  // namespace modParseUtils
