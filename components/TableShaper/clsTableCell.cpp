/*
 * Breaks one cell's contents into lines that fit its width in characters. Init reads the width
 * and, for a cell with a nested table, builds a layout for that table. CreateOriginalTextLines
 * then fills the list of lines, either word by word or from the nested rows, and
 * SynchLinesWithRestOfRow adds blank lines up to the height of the row. TextLine reads the result,
 * so it belongs after both.
 */
#include "clsTableCell.h"

#include "clsDocTable.h"
#include "platform/runtime/Rounding.h"
#include "platform/word/Application.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

using trace::Procedure;

namespace TableShaper {
double ScreenPointsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A resolution of zero would divide by zero below. At 96 pixels per inch the result is 0.75.
    if (!screen || screen->logicalDotsPerInchX() <= 0) rt::raise(-1, QStringLiteral("No device context for the screen."));
    return 72.0 / screen->logicalDotsPerInchX();
}
}  // namespace TableShaper

namespace {
// Tests only the first character, so a mark followed by the cell end character (13, 7) counts too.
bool IsCarriageReturn(const QString& word) {
    return word.startsWith(QChar(13)) || word.startsWith(QChar(11));
}
// True while a parenthesis is open and no blank ends the text. "(", "yrs" and ")" are thus held
// until "(yrs)" is complete, whereas "(two " is let go at once.
bool InParenPhrase(const QString& text) {
    return text.contains(QChar('(')) && !text.contains(QChar(')')) && !text.endsWith(QChar(' '));
}
}  // namespace

clsTableCell::clsTableCell() = default;
clsTableCell::~clsTableCell() = default;

void clsTableCell::Init(std::shared_ptr<word::Cell> objCell, bool bIsLastCellInRow, qint32 lPadFactor, double dCharWidth,
                        const QString& sRowQuery) {
    Procedure proc(QStringLiteral("clsTableCell.Init"));
    proc.inner([&] {
        proc.step();
        m_cell = std::move(objCell);
        const word::RangePtr range = m_cell->Range();
        m_alignment = range->ParagraphFormat()->Alignment();
        m_text = range->Text();
        m_charWidth = dCharWidth;
        proc.step();
        // Each unit of the pad factor adds one character. A cell of 120 points with factor 3 and
        // characters of 6 points gets 138 points, which is 23 characters.
        m_cellWidth = m_cell->Width() + lPadFactor * dCharWidth;
        m_charsPerLine = GetCharsPerLine();
        // A cleaned copy for the log; m_text keeps its marks.
        QString shown = m_text;
        shown.remove(QChar(7));
        shown.remove(QChar(160));
        shown.remove(QChar(9));
        shown.remove(QStringLiteral("\r\n"));
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("CharsPerLine: ") + QString::number(m_charsPerLine) +
                                                    QStringLiteral(". OrigText: ") + shown);
        m_lastCellInRow = bIsLastCellInRow;
        proc.step();
        const auto tables = m_cell->Tables();
        if (tables.Count() >= 1) {
            // The nested layout uses the outer table's query and character width, so its columns
            // are counted in the same unit.
            m_nestedTable = std::make_unique<clsDocTable>();
            m_nestedTable->setTableXMLQueryString(sRowQuery);
            m_nestedTable->Init(tables.Item(1), dCharWidth);
        }
    });
}

qint32 clsTableCell::GetCharsPerLine() const {
    const double width = m_cellWidth / m_charWidth;
    modAppTrace::GlobalTrace(QStringLiteral("clsTableCell.GetCharsPerLine"), QStringLiteral("True Width: ") + QString::number(width));
    // Rounds down, so 11.9 gives 11 and the line doesn't claim more than the cell's width.
    return qint32(std::floor(width));
}

void clsTableCell::CreateOriginalTextLines() {
    Procedure proc(QStringLiteral("clsTableCell.CreateOriginalTextLines"));
    proc.inner([&] {
        proc.step();
        if (m_nestedTable) ExtractLinesFromNestedTable();
        else ExtractLinesFromCell();
    });
}

// Gathers words in pending until they may be split from what follows, then hands them to AddWord
// as one unit, which a line break can't divide.
void clsTableCell::ExtractLinesFromCell() {
    Procedure proc(QStringLiteral("clsTableCell.ExtractLinesFromCell"));
    proc.inner([&] {
        proc.step();
        const auto words = m_cell->Range()->Words();
        const qint32 count = words.Count();
        QString pending;
        for (qint32 i = 1; i <= count; ++i) {
            proc.step();
            const word::RangePtr w = words.Item(i);
            // Read for each word, so a line ends up with the alignment of the last word offered to
            // it.
            m_alignment = w->ParagraphFormat()->Alignment();
            const QString text = w->Text();
            if (text == QStringLiteral("\t")) {
                // Tabs become blanks here because clsTextLine::AddWord removes tab characters.
                pending += QString(TabSpaces(w), QChar(' '));
            } else if (IsCarriageReturn(text) && !pending.isEmpty()) {
                AddWord(pending, false);
                pending = text;
            } else {
                pending += text;
                // NextWordsToKeepTogether: a word that begins with a colon stays with the one before.
                if (i < count) {
                    Procedure keep(QStringLiteral("clsTableCell.NextWordsToKeepTogether"));
                    keep.logged([&] {
                        const QString next = words.Item(i + 1)->Text();
                        if (next.startsWith(QChar(':'))) {
                            pending += next;
                            // Skips the word just joined. It also keeps the test for the last word
                            // below right when the colon word is the last one.
                            ++i;
                        }
                    });
                }
            }
            if (!InParenPhrase(pending)) {
                // The flag matters for the mark that ends the cell: as the last word it doesn't
                // open another, empty line.
                AddWord(pending, i == count);
                pending.clear();
            }
        }
    });
}

qint32 clsTableCell::TabSpaces(const word::RangePtr& objTab) const {
    // GetCharsInRange: the tab's width on the screen in characters of the range.
    Procedure proc(QStringLiteral("clsTableCell.GetCharsInRange"));
    return proc.logged([&]() -> qint32 {
        proc.step();
        const auto window = objTab->Document()->Application().ActiveWindow();
        qint32 left = 0, top = 0, width = 0, height = 0;
        window->GetPoint(left, top, width, height, objTab);
        double pointsPerPixel = 0;
        Procedure ppp(QStringLiteral("clsTableCell.PointsPerPixel"));
        ppp.logged([&] { pointsPerPixel = TableShaper::ScreenPointsPerPixel(); });
        // Both values are rounded to whole points and the division drops the remainder: 48 pixels
        // at 0.75 are 36 points, or 6 blanks at 6 points each. A tab narrower than one character
        // gives none.
        const auto points = qint32(rt::roundHalfEven(width * pointsPerPixel));
        const auto perChar = qint32(rt::roundHalfEven(objTab->CharacterWidth()));
        if (perChar == 0) rt::raise(rt::err::DivisionByZero);
        return points / perChar;
    });
}

// The reference points into a vector, so the next call can invalidate it; don't keep it across
// calls.
clsTextLine& clsTableCell::CreateNewLine() {
    m_lines.emplace_back();
    m_lines.back().Init(m_alignment, m_lastCellInRow, m_charsPerLine);
    return m_lines.back();
}

void clsTableCell::AddWord(const QString& sWord, bool bIsLastWord) {
    Procedure proc(QStringLiteral("clsTableCell.AddWord"));
    proc.inner([&] {
        proc.step();
        clsTextLine& line = m_lines.empty() ? CreateNewLine() : m_lines.back();
        line.setAlignment(m_alignment);
        const qint32 result = line.AddWord(sWord, bIsLastWord);
        if (result != 0) {
            CreateNewLine();
            // A result of -1 means the word is still to be placed, -2 that the mark did its work
            // by opening the line. The repeat ends after one round, because an empty line doesn't
            // answer -1.
            if (result == -1) AddWord(sWord, bIsLastWord);
        }
    });
}

void clsTableCell::SynchLinesWithRestOfRow(qint32 lMaxLinesInRow) {
    Procedure proc(QStringLiteral("clsTableCell.SynchLinesWithRestOfRow"));
    proc.inner([&] {
        proc.step();
        if (m_nestedTable) SynchronizeRowsInNestedTable(lMaxLinesInRow);
        else SynchUnNestedRowLines(lMaxLinesInRow);
    });
}

// The blank word is cut to one less than the width when it is added, and padding restores the last
// blank.
void clsTableCell::SynchUnNestedRowLines(qint32 lMaxLinesInRow) {
    while (LinesOfOriginalText() < lMaxLinesInRow) CreateNewLine().AddWord(QString(m_charsPerLine, QChar(' ')), true);
}

void clsTableCell::SynchronizeRowsInNestedTable(qint32 lMaxLinesInRow) {
    // The nested table's last row takes the blank lines the cell lacks; the cell's lines
    // are then rebuilt from the nested rows.
    qint32 total = 0;
    for (const auto& row : m_nestedTable->Rows()) total += row->LinesInRow();
    // Nothing to add, or no last row to add it to; back() needs at least one row.
    if (total >= lMaxLinesInRow || m_nestedTable->Rows().empty()) return;
    clsTableRow& last = *m_nestedTable->Rows().back();
    // Nested rows of 2 and 3 lines in a row of 7 lines: the last one is brought to 3 + 7 - 5 = 5
    // lines, which makes 7 in all.
    last.SynchLinesInCells(last.LinesInRow() + lMaxLinesInRow - total);
    // Extraction appends, so the old lines would otherwise appear twice.
    m_lines.clear();
    ExtractLinesFromNestedTable();
}

void clsTableCell::ExtractLinesFromNestedTable() {
    for (const auto& row : m_nestedTable->Rows())
        for (qint32 n = 1; n <= row->LinesInRow(); ++n) {
            // Only the outer row's last cell ends a line.
            QString text = row->RowLine(n);
            // Left in, this carriage return would break the outer row's line in the middle.
            if (text.endsWith(QChar(13))) text.chop(1);
            // Set directly, since the nested layout has already broken and padded the text;
            // fitting it word by word would disturb its columns.
            CreateNewLine().SetLineTextDirect(text);
        }
}

// Counts from 1; any number outside the existing lines raises an error.
QString clsTableCell::TextLine(qint32 lIndex) const {
    if (lIndex < 1 || lIndex > LinesOfOriginalText()) rt::raise(rt::err::SubscriptOutOfRange);
    return m_lines[size_t(lIndex - 1)].LineText();
}
