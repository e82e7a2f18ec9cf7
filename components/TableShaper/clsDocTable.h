/*
 * Models a table as a tree: the table owns its rows, each row owns its cells, and a cell may own
 * another clsDocTable for a table nested in it. Callers set the row query first, then call Init
 * with the table and the character width in points. The line length limit is set before
 * ConvertToText, whose by-reference flag reports long lines.
 */
#pragma once
// The layout of one table: the grid span of each cell read from the table's XML, one row
// layout per row, and the conversion that puts the rows' lines in the table's place.
#include "clsTableCell.h"
#include "platform/xml/Dom.h"

#include <optional>

class clsCellPadFactors {
public:
    // Add rows in table order: a row is found again by its position alone.
    void AddRow(std::vector<qint32> colCellPadFactors) { m_rows.push_back(std::move(colCellPadFactors)); }
    // From 1; nothing (logged) for a row the XML did not have.
    std::optional<std::vector<qint32>> GetRow(qint32 lRowNum) const;

private:
    std::vector<std::vector<qint32>> m_rows;
};

class clsTableRow {
public:
    QString LongLines() const { return m_longLines; }
    void Init(std::shared_ptr<word::Row> objRow, const std::optional<std::vector<qint32>>& colCellPadFactors,
              double dCharWidth, const QString& sRowQuery);
    const std::vector<std::unique_ptr<clsTableCell>>& Cells() const { return m_cells; }
    void AdjustRow();
    // Takes the total number of lines the row should reach, not the number to add.
    void SynchLinesInCells(qint32 lMaxLinesInRow);
    void WriteRow(word::Application& appWord, bool& bContainsLongLines);
    QString RowString(bool& bContainsLongLines);
    // Lines count from 1 to LinesInRow(); the text can end with a carriage return, which a cell
    // holding a nested table cuts off.
    QString RowLine(qint32 lLineNum) const;
    qint32 LinesInRow() const { return m_linesInRow; }
    qint32 LineLengthLimit() const { return m_lineLengthLimit; }
    void setLineLengthLimit(qint32 value) { m_lineLengthLimit = value; }

private:
    qint32 CellPadFactor(const std::optional<std::vector<qint32>>& factors, qint32 k) const;
    void AddLongLine(const QString& sLine);
    qint32 NumLinesInRow() const;

    std::vector<std::unique_ptr<clsTableCell>> m_cells;
    qint32 m_linesInRow = 0;
    qint32 m_lineLengthLimit = 0;
    QString m_longLines;
};

class clsDocTable {
public:
    const std::vector<std::unique_ptr<clsTableRow>>& Rows() const { return m_rows; }
    void Init(std::shared_ptr<word::Table> objTable, double dCharWidth);
    void ConvertToText(word::Application& appWord, bool& bContainsLongLines);
    qint32 LineLengthLimit() const { return m_lineLengthLimit; }
    void setLineLengthLimit(qint32 value) { m_lineLengthLimit = value; }
    QString TableXMLQueryString() const;
    void setTableXMLQueryString(const QString& value) { m_rowQuery = value; }

private:
    clsCellPadFactors GetCellPadFactors(const QString& sXML) const;
    qint32 SpanVal(const xml::Node& gridSpan) const;
    void EnsureWeAreNotInTable(word::Application& appWord) const;

    std::shared_ptr<word::Table> m_table;
    std::vector<std::unique_ptr<clsTableRow>> m_rows;
    qint32 m_lineLengthLimit = 0;
    QString m_rowQuery;
};
