// Revision marks out of RTF. A control word's backslash counts only when an even number of
// backslashes stands before it: "\\rsid12" is an escaped backslash and the letters "rsid12".
#include "TrackChangesRemoval.h"

#include "shared/trace/Procedure.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

using trace::Procedure;

namespace addendum {

namespace {

struct RevisionWord {
    const char* word;
    const char* parameter;
};

constexpr const char* kDigits = "\\d+";
constexpr const char* kSigned = "[-]?\\d+";
constexpr const char* kNone = "";

// In the order every pattern tries them.
constexpr std::array<RevisionWord, 31> kRevisionWords{{
    {"rsid", kDigits},       {"insrsid", kDigits},   {"rsidroot", kDigits},  {"delrsid", kDigits},
    {"charrsid", kDigits},   {"sectrsid", kDigits},  {"pararsid", kDigits},  {"tblrsid", kDigits},
    {"styrsid", kDigits},    {"revised", kNone},     {"revauth", kSigned},   {"revdttm", kSigned},
    {"crauth", kSigned},     {"crdate", kSigned},    {"revauthdel", kSigned}, {"revdttmdel", kSigned},
    {"revisions", kNone},    {"pnrauth", kDigits},   {"pnrdate", kSigned},   {"pnrnot", kDigits},
    {"pnrxst", kDigits},     {"pnrrgb", kDigits},    {"pnrpnbr", kDigits},   {"pnrnfc", kDigits},
    {"pnrstart", kDigits},   {"pnrstop", kDigits},   {"dfrauth", kDigits},   {"dfrdate", kSigned},
    {"dfrxst", kDigits},     {"dfrstart", kDigits},  {"dfrstop", kDigits},
}};

struct Pass {
    const char* prefix;  // in pattern text
    const char* suffix;
    const char* replacement;
};

// The brace or blank before the word, or the closing brace after it, stays.
constexpr std::array<Pass, 4> kPasses{{
    {"\\{", " ", "{"},
    {"", "\\}", "}"},
    {" ", " ", " "},
    {"", "", ""},
}};

QRegularExpression passPattern(const Pass& pass) {
    QStringList alternatives;
    for (const RevisionWord& word : kRevisionWords)
        alternatives << QString::fromLatin1(pass.prefix) + QStringLiteral("\\\\") + QString::fromLatin1(word.word) +
                            QString::fromLatin1(word.parameter) + QString::fromLatin1(pass.suffix);
    return QRegularExpression(QLatin1Char('(') + alternatives.join(QLatin1Char('|')) + QLatin1Char(')'),
                              QRegularExpression::CaseInsensitiveOption);
}

// A backslash at position starts a control word unless an odd run of backslashes precedes it.
bool isEscaped(const QString& sText, qsizetype position) {
    qsizetype run = 0;
    for (qsizetype i = position - 1; i >= 0 && sText[i] == QLatin1Char('\\'); --i) ++run;
    return run % 2 != 0;
}

// Every match replaced, scanning on after each; a match on an escaped backslash stays, and
// the scan goes on one character further.
QString replaceControlWords(const QString& sText, const QRegularExpression& pattern, const QString& sReplacement) {
    QString result;
    qsizetype done = 0, from = 0;
    while (from <= sText.size()) {
        const QRegularExpressionMatch match = pattern.match(sText, from);
        if (!match.hasMatch()) break;
        const qsizetype start = match.capturedStart();
        const qsizetype backslash = sText.indexOf(QLatin1Char('\\'), start);
        if (isEscaped(sText, backslash)) {
            from = start + 1;
            continue;
        }
        result += QStringView(sText).mid(done, start - done);
        result += sReplacement;
        done = from = match.capturedEnd();
    }
    result += QStringView(sText).mid(done);
    return result;
}

// The end of a control word's parameter (an optional minus and digits) from position.
qsizetype parameterEnd(const QString& sText, qsizetype position) {
    qsizetype at = position;
    if (at < sText.size() && sText[at] == QLatin1Char('-')) ++at;
    const qsizetype digits = at;
    while (at < sText.size() && sText[at].isDigit()) ++at;
    return at == digits ? position : at;
}

// Past the blank that ends a control word, when there is one.
qsizetype delimiterEnd(const QString& sText, qsizetype position) {
    return position < sText.size() && sText[position] == QLatin1Char(' ') ? position + 1 : position;
}

// Whether the text before position ends in a control word, which then needs its delimiter.
bool endsInControlWord(const QString& sText, qsizetype position) {
    qsizetype at = position;
    while (at > 0 && (sText[at - 1].isLetterOrNumber() || sText[at - 1] == QLatin1Char('-'))) --at;
    return at < position && at > 0 && sText[at - 1] == QLatin1Char('\\') && !isEscaped(sText, at - 1);
}

// Where a cut that ends with a "\deleted0" stops: its delimiting blank goes too, unless a
// control word before the cut needs it.
qsizetype deletedOffCutEnd(const QString& sText, qsizetype cutStart, qsizetype wordEnd) {
    return endsInControlWord(sText, cutStart) ? wordEnd : delimiterEnd(sText, wordEnd);
}

const QString kDeleted = QStringLiteral("\\deleted");

// "\deleted0" at position: the end of a deleted run.
bool isDeletedOff(const QString& sText, qsizetype position) {
    if (QStringView(sText).mid(position, kDeleted.size()).compare(kDeleted, Qt::CaseInsensitive) != 0) return false;
    const qsizetype wordEnd = position + kDeleted.size();
    return parameterEnd(sText, wordEnd) == wordEnd + 1 && sText[wordEnd] == QLatin1Char('0');
}

// Cuts the groups of one control word until none is left or one is unclosed. A deleted run
// ends at the closing brace of its group, or at a "\deleted0" in that group, after which
// the accepted text stays; a "\deleted0" outside a run goes alone.
QString cutGroups(QString sText, const QString& sWord, bool bEndsAtDeletedOff) {
    qsizetype from = 0;
    while (true) {
        const qsizetype at = sText.indexOf(sWord, from, Qt::CaseInsensitive);
        if (at < 0) return sText;
        if (isEscaped(sText, at)) {
            from = at + 1;
            continue;
        }
        const qsizetype wordEnd = parameterEnd(sText, at + sWord.size());
        if (bEndsAtDeletedOff && isDeletedOff(sText, at)) {
            sText.remove(at, deletedOffCutEnd(sText, at, wordEnd) - at);
            from = 0;
            continue;
        }
        const bool bWholeGroup = at > 0 && sText[at - 1] == QLatin1Char('{');
        qint32 depth = 1;
        qsizetype scan = wordEnd, cutEnd = -1;
        bool bClosedGroup = false;
        while (scan < sText.size()) {
            const QChar c = sText[scan];
            if (c == QLatin1Char('\\')) {
                if (depth == 1 && bEndsAtDeletedOff && isDeletedOff(sText, scan)) {
                    cutEnd = deletedOffCutEnd(sText, at, parameterEnd(sText, scan + kDeleted.size()));
                    break;
                }
                scan += 2;  // an escaped brace or backslash counts as text
                continue;
            }
            if (c == QLatin1Char('{')) ++depth;
            if (c == QLatin1Char('}') && --depth == 0) {
                cutEnd = scan;
                bClosedGroup = true;
                break;
            }
            ++scan;
        }
        if (cutEnd < 0) return sText;  // unclosed: this word's remaining occurrences stay
        if (bClosedGroup && bWholeGroup)
            sText.remove(at - 1, cutEnd + 1 - (at - 1));
        else
            sText.remove(at, cutEnd - at);
        from = 0;
    }
}

}  // namespace

QString RemoveTrackChangesTags(const QString& sText) {
    Procedure proc(QStringLiteral("frmLinkDocument.RemoveTrackChangesTags"));
    return proc.inner([&] {
        QString sResult = sText;
        for (const Pass& pass : kPasses) {
            proc.step();
            const QRegularExpression pattern = passPattern(pass);
            if (!pattern.isValid()) rt::raise(rt::err::InvalidProcedureCall, pattern.errorString());
            sResult = replaceControlWords(sResult, pattern, QString::fromLatin1(pass.replacement));
        }
        proc.step();
        return RemoveTrackChangesGroupTags(sResult);
    });
}

QString RemoveTrackChangesGroupTags(const QString& sText) {
    Procedure proc(QStringLiteral("frmLinkDocument.RemoveTrackChangesGroupTags"));
    return proc.inner([&] {
        const QString sWithoutRuns = cutGroups(sText, kDeleted, true);
        proc.step();
        return cutGroups(sWithoutRuns, QStringLiteral("\\revtbl"), false);
    });
}

}  // namespace addendum
