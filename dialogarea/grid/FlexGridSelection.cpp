// The grid's selection marks under the single-value rule, sorting by a column, the
// highlighted row, the numbered titles, the scroll-bar reserve and the hosting form.
#include "clsFlexGrid.h"

#include "platform/forms/Form.h"
#include "platform/forms/MousePointer.h"
#include "platform/runtime/Rounding.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace grid {

namespace {
constexpr qint64 kSelectedBackColor = 16776960;
constexpr qint32 kSortAscending = 5;
constexpr qint32 kSortDescending = 6;
// Numbering stops once this many visible columns have a number.
constexpr qint32 kNumberedColumns = 20;
const QChar kQuote = QLatin1Char('"');
}  // namespace

// Marks or unmarks a row and returns the reason when marking is refused, or an empty text
// otherwise. A refused row keeps its cells as they were but is still highlighted.
QString clsFlexGrid::SelectRow(bool bSelect, qint32 lRow) {
    Procedure proc(QStringLiteral("clsFlexGrid.SelectRow"));
    return proc.inner([&] {
        proc.step();
        forms::Grid& grid = control();
        QString refusal;
        if (lRow == -1) lRow = grid.RowSel();
        {
            // Redrawing is off for this block only, so the cell moves and the clearing of other
            // marks are not seen one by one.
            forms::RedrawOff redraw(grid);
            const qint32 col = grid.Col(), row = grid.Row();
            grid.setCol(0);
            grid.setRow(lRow);
            proc.step();
            if (!bSelect) {
                grid.setCellBackColor(grid.BackColorFixed());
                SetGridCellValue(lRow, 0, QString());
            } else if (RowIsSelectable(lRow, refusal)) {
                // In single-select mode every marked row is unmarked first, this one too if it
                // already had a mark. Each nested call moves the current cell, so column and row
                // are set again below before the formatting.
                if (!m_bAllowMultiSelect)
                    for (qint32 r = 0; r < grid.Rows(); ++r)
                        if (RowIsSelected(r, false)) SelectRow(false, r);
                proc.step();
                grid.setCol(0);
                grid.setRow(lRow);
                grid.setCellFontName(QStringLiteral("Wingdings"));
                grid.setCellFontBold(true);
                grid.setCellBackColor(kSelectedBackColor);
                // The mark goes through the cell writer so that it reaches the text store, where
                // RowIsSelected looks for it.
                SetGridCellValue(lRow, 0, QString(QChar(kSelectionMark)));
            }
            grid.setRow(row);
            grid.setCol(col);
            // This comes after the old position is put back, and it moves the current cell to the
            // row unless the row lies past the end.
            HighlightRow(lRow);
        }
        return refusal;
    });
}

// With multi-select, the row must agree with every marked row in each single-value column, and the
// first difference gives the refusal. If marked rows hold "A" in such a column, a row with "B" is
// turned down. With no row marked, or in single-select mode, any row passes.
bool clsFlexGrid::RowIsSelectable(qint32 lRow, QString& sRefusal) const {
    Procedure proc(QStringLiteral("clsFlexGrid.RowIsSelectable"));
    return proc.inner([&] {
        sRefusal.clear();
        if (!m_bAllowMultiSelect) return true;
        const forms::Grid& grid = control();
        for (qint32 i = 0; i < grid.Rows(); ++i) {
            if (!RowIsSelected(i, false)) continue;
            for (qint32 n = 0; n < qint32(m_abSingleValueCols.size()); ++n) {
                if (!m_abSingleValueCols[size_t(n)]) continue;
                proc.step();
                // Compares the stored texts, so blanks inserted for wrapping cannot make equal
                // values differ.
                const QString value = GridCellValue(lRow, n, false);
                if (GridCellValue(i, n, false) == value) continue;
                const QString header = kQuote + GridCellValue(0, n, true) + kQuote;
                sRefusal = QStringLiteral("You cannot select this row because its ") + header + QStringLiteral(" value (") +
                           kQuote + value + kQuote + QStringLiteral(") differs from the ") + header +
                           QStringLiteral(" values in other previously selected rows. All selected rows must have identical ") +
                           header + QStringLiteral(" values.");
                return false;
            }
        }
        return true;
    });
}

bool clsFlexGrid::RowIsSelected(qint32 lRow, bool bUnsortedRow) const {
    Procedure proc(QStringLiteral("clsFlexGrid.RowIsSelected"));
    return proc.inner([&] {
        proc.step();
        const forms::Grid& grid = control();
        qint32 row = lRow == -1 && !bUnsortedRow ? grid.RowSel() : lRow;
        // Here lRow is a load number and is looked up in RowData: after a sort, the row loaded as
        // 4 may stand at position 1. If no row has the number, row 0 is tested.
        if (bUnsortedRow) {
            row = 0;
            for (qint32 r = 0; r < grid.Rows(); ++r)
                if (grid.RowData(r) == lRow) {
                    row = r;
                    break;
                }
        }
        return GridCellValue(row, 0, false).contains(QChar(kSelectionMark));
    });
}

void clsFlexGrid::HighlightRow(qint32 lRow) {
    Procedure proc(QStringLiteral("clsFlexGrid.HighlightRow"));
    proc.inner([&] {
        forms::Grid& grid = control();
        // Each hidden fixed column moves the start one to the left, so one fixed column of width 0
        // gives a start at column 0.
        qint32 first = grid.FixedCols();
        for (qint32 c = 0; c < grid.FixedCols(); ++c)
            if (grid.ColWidth(c) == 0) --first;
        if (lRow >= grid.Rows()) return;
        // The current cell is set before the range ends, since moving the cell would collapse the
        // range again.
        grid.setRow(lRow);
        grid.setCol(first);
        grid.setRowSel(lRow);
        grid.setColSel(grid.Cols() - 1);
    });
}

void clsFlexGrid::SortByColumn(qint32 lCol, bool bIgnoreInvisibleColumns, bool bIgnoreFixedColumns) {
    Procedure proc(QStringLiteral("clsFlexGrid.SortByColumn"));
    // Declared outside the guarded block, so that the busy pointer does not stay on if the sort
    // fails.
    forms::DefaultPointerOnError pointer;
    proc.inner([&] {
        proc.step();
        forms::Grid& grid = control();
        if (grid.Rows() == grid.FixedRows()) return;
        forms::setBusyPointer();
        qint32 j = -1;
        // Steps past the visible fixed columns before counting. This has an effect only together
        // with bIgnoreInvisibleColumns, as j is otherwise set to lCol.
        if (bIgnoreFixedColumns)
            for (qint32 c = 0; c < grid.FixedCols(); ++c)
                if (grid.ColWidth(c) > 0) ++j;
        if (bIgnoreInvisibleColumns) {
            // lCol counts visible columns from 0. With widths 300, 0, 900 and 600 and no fixed
            // columns skipped, lCol 1 passes over the hidden column and gives j = 2.
            for (qint32 count = 0; count <= lCol && j < grid.Cols() - 1;)
                if (grid.ColWidth(++j) > 0) ++count;
        } else {
            j = lCol;
        }
        proc.step();
        // The range tests come first so that ColWidth is asked only about an existing column.
        // Fixed and hidden columns are not sorted.
        if (j >= grid.Cols() || j < grid.FixedCols() || grid.ColWidth(j) < 1) {
            forms::restoreDefaultPointer();
            return;
        }
        {
            forms::RedrawOff redraw(grid);
            grid.setCol(j);
            grid.setRow(1);
            grid.setColSel(j);
            grid.setRowSel(grid.Rows() - 1);
            // Only a repeated sort of the same column in ascending order turns it round: column 3
            // twice gives 5 then 6, a third time gives 5, and a move to column 2 starts at 5.
            m_lSortOrder = j == m_lSortColumn && m_lSortOrder == kSortAscending ? kSortDescending : kSortAscending;
            proc.step();
            grid.setSort(m_lSortOrder);
            m_lSortColumn = j;
            if (grid.SelectionMode() == 1) HighlightRow(1);
        }
        forms::restoreDefaultPointer();
    });
}

void clsFlexGrid::onHeadingClick() {
    Procedure proc(QStringLiteral("clsFlexGrid.m_objGrid_Click"));
    proc.logged([&] {
        proc.step();
        forms::Grid& grid = control();
        // MouseCol is already a grid column, so no columns are skipped in counting. A click on a
        // fixed column's heading ends in SortByColumn without a sort.
        if (grid.MouseRow() < grid.FixedRows()) SortByColumn(grid.MouseCol(), false, false);
    });
}

bool clsFlexGrid::AllowMultiSelect() const { return m_bAllowMultiSelect; }

void clsFlexGrid::NumberColumns() {
    Procedure proc(QStringLiteral("clsFlexGrid.NumberColumns"));
    proc.inner([&] {
        forms::Grid& grid = control();
        qint32 number = 1;
        for (qint32 c = grid.FixedCols(); c < grid.Cols() && number <= kNumberedColumns; ++c) {
            // Hidden columns use up no number, so the visible headings are numbered without gaps.
            if (grid.ColWidth(c) <= 0) continue;
            proc.step();
            // The old number is stripped when column numbers are switched on, so numbering again
            // does not turn "1. Name" into "1. 1. Name".
            SetGridCellValue(0, c, QString::number(number) + QStringLiteral(". ") + GridCellValue(0, c, true));
            ++number;
        }
    });
}

void clsFlexGrid::CheckScrollBar() {
    Procedure proc(QStringLiteral("clsFlexGrid.CheckScrollBar"));
    proc.inner([&] {
        const forms::Grid& grid = control();
        double height = 0;
        for (qint32 r = 0; r < grid.Rows(); ++r) height += grid.RowHeight(r);
        // Row heights are in twips and the control's height in pixels, so the latter is converted.
        // Rows that fill the grid exactly already count as overflowing.
        const bool overflows = height >= pixelsToTwips(grid.height());
        if (overflows == m_bScrollBarShown) return;
        // The new state is stored before the rewrap, because rewriting the cells calls this method
        // again; it then returns at once unless the new heights have changed the answer.
        m_bScrollBarShown = overflows;
        ReWrapLastColumn();
    });
}

void clsFlexGrid::ReWrapLastColumn() {
    Procedure proc(QStringLiteral("clsFlexGrid.ReWrapLastColumn"));
    proc.inner([&] {
        forms::Grid& grid = control();
        qint32 last = grid.Cols() - 1;
        while (last >= 0 && grid.ColWidth(last) == 0) --last;
        if (last < 0) return;
        proc.step();
        // The reserve is taken from the last visible column when the bar appears and given back
        // when it goes, so this must run once per change.
        const double reserve = m_bScrollBarShown ? -m_dblScrollReserve : m_dblScrollReserve;
        grid.setColWidth(last, rt::roundHalfEven(grid.ColWidth(last) + reserve));
        // Line breaks depend on the column's width, so each row is wrapped afresh from its stored
        // text.
        for (qint32 r = 0; r < grid.Rows(); ++r) SetGridCellValue(r, last, GridCellValue(r, last, false));
    });
}

// Looks no further than two levels up and gives null when there is no grid or no form there, which
// lets SetGridCellValue carry on without one. GridForm raises an error instead.
forms::Form* clsFlexGrid::findGridForm() const {
    if (!m_objGrid) return nullptr;
    QWidget* container = m_objGrid->parentWidget();
    if (auto* form = qobject_cast<forms::Form*>(container)) return form;
    // A grid on a control: the control's own parent is the form.
    return container ? qobject_cast<forms::Form*>(container->parentWidget()) : nullptr;
}

forms::Form& clsFlexGrid::GridForm() const {
    forms::Form* form = findGridForm();
    if (!form)
        rt::raise(-1, QStringLiteral("If this grid is housed on a control, that control must implement a public Parent "
                                     "property which returns the control's form"));
    return *form;
}

}  // namespace grid
