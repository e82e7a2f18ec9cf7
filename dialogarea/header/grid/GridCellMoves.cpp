// The header grid's search for the previous or next editable cell, row by row, and the
// moves of the current cell to it.
#include "clsHeaderGrid.h"

#include "platform/forms/Grid.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace headergrid {

// Searches rightward in local copies, so when the last cell of the last row is passed without a
// hit, lCol and lRow keep the caller's values. A wrap lands on column 1; column 0 is never tested.
// With 5 columns of which 2 and 4 are editable, column 4 of row 1 leads to column 2 of row 2.
void clsHeaderGrid::GetNextEditableCellMovingRight(qint32& lCol, qint32& lRow) const {
    const forms::Grid& grid = *m_objGridControl;
    qint32 col = lCol, row = lRow;
    do {
        if (col >= grid.Cols() - 1) {
            if (row >= grid.Rows() - 1) return;
            col = 1;
            ++row;
        } else {
            ++col;
        }
    } while (!IsEditableColumn(col));
    lCol = col;
    lRow = row;
}

// Mirror of the rightward search: from column 1 it wraps to the last column of the row above. It
// gives up at row 1, so the heading row 0 is never a result.
void clsHeaderGrid::GetNextEditableCellMovingLeft(qint32& lCol, qint32& lRow) const {
    const forms::Grid& grid = *m_objGridControl;
    qint32 col = lCol, row = lRow;
    do {
        if (col <= 1) {
            if (row <= 1) return;
            col = grid.Cols() - 1;
            --row;
        } else {
            --col;
        }
    } while (!IsEditableColumn(col));
    lCol = col;
    lRow = row;
}

void clsHeaderGrid::MoveRight() { MoveToNextEditableCell(false); }

void clsHeaderGrid::MoveLeft() { MoveToNextEditableCell(true); }

void clsHeaderGrid::MoveToNextEditableCell(bool bLeft) {
    Procedure proc(bLeft ? QStringLiteral("clsHeaderGrid.MoveLeft") : QStringLiteral("clsHeaderGrid.MoveRight"));
    proc.topLevel([&] {
        forms::Grid& grid = *m_objGridControl;
        qint32 col = grid.Col(), row = grid.Row();
        if (bLeft)
            GetNextEditableCellMovingLeft(col, row);
        else
            GetNextEditableCellMovingRight(col, row);
        // When the search found nothing, col and row still hold the current cell, and these two
        // calls leave it where it was.
        grid.setRow(row);
        grid.setCol(col);
    });
}

bool clsHeaderGrid::MovedLeft() const {
    const forms::Grid& grid = *m_objGridControl;
    // A negative previous column means no position is recorded yet; the move then counts as
    // rightward.
    if (m_lPreviousCol < 0) return false;
    // Wrapping from the first column of a row onto the last one of the row before.
    if (grid.Col() == m_lPreviousCol) return grid.Col() == grid.Cols() - 1;
    return grid.Col() < m_lPreviousCol;
}

void clsHeaderGrid::MoveToEditableColumn() {
    if (MovedLeft())
        MoveLeft();
    else
        MoveRight();
}

void clsHeaderGrid::CheckForVisibleInputControl(qint32 lCol) {
    Procedure proc(QStringLiteral("clsHeaderGrid.CheckForVisibleInputControl"));
    proc.topLevel([&] {
        if (!m_objDisplayedInputCol || lCol == m_lPreviousCol) return;
        clsHeaderGridCol* column = m_objDisplayedInputCol;
        // Cleared before the hide, so that code run during HideInputControl finds no displayed
        // column and cannot start a second hide.
        m_objDisplayedInputCol = nullptr;
        column->HideInputControl();
    });
}

}  // namespace headergrid
