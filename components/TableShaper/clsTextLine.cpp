/*
 * Collects words for one line of a cell and renders it at the cell's width. Words are fitted to
 * one character less than that width, which leaves a blank before the next column. The result of
 * AddWord tells the cell whether to open a new line. LineText pads by alignment, except that in a
 * row's last cell it cuts the trailing blanks and ends the line.
 */
#include "clsTextLine.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace {
bool isLineMark(const QString& word) { return word == QStringLiteral("\r") || word == QStringLiteral("\v"); }
}  // namespace

void clsTextLine::Init(qint32 nAlignment, bool bLastCellInRow, qint32 nCharsPerLine) {
    m_alignment = nAlignment;
    m_lastCellInRow = bLastCellInRow;
    m_charsPerLine = nCharsPerLine;
}

bool clsTextLine::DoesNotFit(const QString& sWord) const {
    const qint32 total = qint32(m_text.size() + sWord.size());
    // With 11 characters per line, 10 fit and 11 don't.
    if (total <= m_charsPerLine - 1) return false;
    modAppTrace::GlobalTrace(QStringLiteral("clsTextLine.DoesNotFit"),
                             QStringLiteral("CurLine: ") + m_text + QStringLiteral("|") + QStringLiteral(" NewWord: ") + sWord +
                                 QStringLiteral("| CharsOver: ") + QString::number(total - (m_charsPerLine - 1)) +
                                 QStringLiteral("| CharsPerLine: ") + QString::number(m_charsPerLine));
    return true;
}

// Gives up trailing blanks when the word fits without them: after 6 characters in a line of 11,
// "long " becomes "long". Otherwise the word comes back whole.
QString clsTextLine::TrimmedToSize(const QString& sWord) const {
    QString bare = sWord;
    while (bare.endsWith(QChar(' '))) bare.chop(1);
    if (bare.size() + m_text.size() <= m_charsPerLine - 1) return sWord.left(m_charsPerLine - 1 - m_text.size());
    return sWord;
}

qint32 clsTextLine::AddWord(QString sWord, bool bIsLastWord) {
    trace::Procedure proc(QStringLiteral("clsTextLine.AddWord"));
    return proc.inner([&]() -> qint32 {
        proc.step();
        sWord.remove(QChar(7));
        sWord.remove(QChar(160));
        sWord.remove(QChar(9));
        if (DoesNotFit(sWord)) sWord = TrimmedToSize(sWord);
        // Tested before the fit: on a full line a mark would otherwise return -1, be tried again
        // on the new line and open a second one.
        if (isLineMark(sWord)) return bIsLastWord ? 0 : -2;
        if (DoesNotFit(sWord)) {
            // Only a line with text refuses a word. An empty one takes it at any length, which
            // keeps the cell from trying forever.
            if (!m_text.isEmpty()) return -1;
            m_text = sWord;
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("This word (") + sWord +
                                                            QStringLiteral(") does not fit in the cell.  We're writing it anyway."),
                                         2);
            if (!m_text.endsWith(QChar(' '))) m_text += QChar(' ');
            return 0;
        }
        m_text += sWord;
        return 0;
    });
}

// Negative when an oversized word was written; the line then stays unpadded.
qint32 clsTextLine::SpacesToPad() const { return m_charsPerLine - qint32(m_text.size()); }

QString clsTextLine::PaddedLineText() const {
    const qint32 n = SpacesToPad();
    if (n <= 0) return m_text;
    switch (m_alignment) {
    // An odd blank goes to the right: 3 blanks become 1 before and 2 after.
    case 1: return QString(n / 2, QChar(' ')) + m_text + QString(n / 2 + n % 2, QChar(' '));
    // Keeps one blank on the right, so the text doesn't touch the next column.
    case 2: return QString(n - 1, QChar(' ')) + m_text + QChar(' ');
    default: return m_text + QString(n, QChar(' '));
    }
}

QString clsTextLine::LineText() const {
    QString text = PaddedLineText();
    if (!m_lastCellInRow) return text;
    while (text.endsWith(QChar(' '))) text.chop(1);
    return text + QChar(13);
}
