#pragma once
// Tables of a story. A table is found again by its place among the tables of its
// container (the main story or a cell) whenever it is asked, so it follows edits.
#include "Range.h"

namespace word {

class Row;
class Cell;

class Table : public std::enable_shared_from_this<Table> {
public:
    // The index-th table (from 1) at nesting level `level` of the container range.
    Table(RangePtr container, qint32 level, qint32 index);

    RangePtr Range() const;
    // Single rows of a table that holds vertically merged cells are refused, as the
    // word processor refuses them.
    Items<Row> Rows() const;
    qint32 RowCount() const;
    Items<Table> Tables() const;
    void Select();
    void Delete();
    // 1 fits the columns to their contents; 0 fixed.
    void AutoFitBehavior(qint32 behavior);
    TableSpan span() const;
    qint32 level() const { return m_level; }
    DocumentPtr document() const { return m_container->Document(); }

private:
    RangePtr m_container;
    qint32 m_level;
    qint32 m_index;
};

class Row {
public:
    Row(std::shared_ptr<const Table> table, qint32 index) : m_table(std::move(table)), m_index(index) {}
    Items<Cell> Cells() const;
    RangePtr Range() const;
    qint32 Index() const { return m_index; }

private:
    friend class Cell;
    std::shared_ptr<const Table> m_table;
    qint32 m_index;
};

class Cell {
public:
    Cell(std::shared_ptr<const Table> table, qint32 row, qint32 column)
        : m_table(std::move(table)), m_row(row), m_column(column) {}
    // The cell's text and its end mark.
    RangePtr Range() const;
    double Width() const;
    void SetWidth(double points);
    Items<Table> Tables() const;

private:
    CellSpan span() const;
    std::shared_ptr<const Table> m_table;
    qint32 m_row;
    qint32 m_column;
};

// The tables at `level` in the range.
Items<Table> tablesIn(const RangePtr& container, qint32 level);

}  // namespace word
