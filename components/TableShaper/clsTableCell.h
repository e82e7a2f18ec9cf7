#pragma once
// The layout of one table cell: its width in characters and its text broken into lines,
// or the lines of the table nested in it.
#include "clsTextLine.h"
#include "platform/word/Application.h"
#include "platform/word/Tables.h"

#include <memory>
#include <vector>

class clsDocTable;

class clsTableCell {
public:
    clsTableCell();
    ~clsTableCell();
    // sRowQuery: the row query of the table that holds the cell, for a nested table.
    void Init(std::shared_ptr<word::Cell> objCell, bool bIsLastCellInRow, qint32 lPadFactor, double dCharWidth,
              const QString& sRowQuery);
    qint32 Alignment() const { return m_alignment; }
    double CellWidth() const { return m_cellWidth; }
    bool IsLastCellInRow() const { return m_lastCellInRow; }
    double CharacterWidth() const { return m_charWidth; }
    qint32 CharsPerLine() const { return m_charsPerLine; }
    qint32 LinesOfOriginalText() const { return qint32(m_lines.size()); }
    void SynchLinesWithRestOfRow(qint32 lMaxLinesInRow);
    void CreateOriginalTextLines();
    QString TextLine(qint32 lIndex) const;

private:
    qint32 GetCharsPerLine() const;
    void SynchUnNestedRowLines(qint32 lMaxLinesInRow);
    void ExtractLinesFromCell();
    void SynchronizeRowsInNestedTable(qint32 lMaxLinesInRow);
    void ExtractLinesFromNestedTable();
    void AddWord(const QString& sWord, bool bIsLastWord);
    clsTextLine& CreateNewLine();
    qint32 TabSpaces(const word::RangePtr& objTab) const;

    std::shared_ptr<word::Cell> m_cell;
    qint32 m_alignment = 0;
    QString m_text;
    double m_charWidth = 0;
    double m_cellWidth = 0;
    qint32 m_charsPerLine = 0;
    bool m_lastCellInRow = false;
    std::vector<clsTextLine> m_lines;
    std::unique_ptr<clsDocTable> m_nestedTable;
};

namespace TableShaper {
// 72 over the screen's horizontal pixels per logical inch; raises when there is no screen.
double ScreenPointsPerPixel();
}  // namespace TableShaper
