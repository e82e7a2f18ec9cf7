// The header grid's column shortcuts and focus key map, sorting by a shown column and
// putting the keyboard focus on a column.
#include "clsHeaderGrid.h"

#include "platform/forms/Grid.h"
#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QScopeGuard>

using trace::Procedure;

namespace headergrid {

namespace {
// Case-insensitive text, ascending.
constexpr qint32 kSortTextAscending = 5;
}  // namespace

// Builds the map from a zero-based shortcut index to a grid column number, and registers the sort
// shortcuts. The two counts can differ: with columns 1 to 4 visible but 3 not shown, the form is
// given 4 while the map holds 1, 2, 4.
void clsHeaderGrid::InitColumnShortCuts() {
    Procedure proc(QStringLiteral("clsHeaderGrid.InitColumnFocusKeyMap"));
    proc.logged([&] {
        proc.step();
        qint32 visible = 0;
        m_aiColumnFocusKeyMap.clear();
        for (const auto& column : m_objHeaderGridColumns) {
            // The sort shortcuts number every visible column, also one hidden in the embedded search.
            if (column->IsVisible()) ++visible;
            if (column->IsShown()) m_aiColumnFocusKeyMap.push_back(column->GridColumnNumber());
        }
        ParentInstance().AddColumnShortCuts(visible);
        proc.step();
        // An empty map is only logged here; each later GetVisibleGridColumnNumber call raises
        // until the map is filled.
        if (m_aiColumnFocusKeyMap.empty())
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No visible columns"), 2);
    });
}

// Takes a zero-based index and clamps one past the end to the last shown column. With the map 1,
// 2, 4, index 1 gives column 2 and index 7 gives column 4. A negative index or an empty map
// raises.
qint32 clsHeaderGrid::GetVisibleGridColumnNumber(qint32 lIndex) const {
    Procedure proc(QStringLiteral("clsHeaderGrid.GetVisibleGridColumnNumber"));
    return proc.inner([&] {
        proc.step();
        if (lIndex < 0 || m_aiColumnFocusKeyMap.empty()) rt::raise(rt::err::SubscriptOutOfRange);
        return m_aiColumnFocusKeyMap[size_t(qMin<qint32>(lIndex, qint32(m_aiColumnFocusKeyMap.size()) - 1))];
    });
}

void clsHeaderGrid::SortByColumn(qint32 lColumn) {
    Procedure proc(QStringLiteral("clsHeaderGrid.SortByColumn"));
    proc.topLevel([&] {
        proc.step();
        if (!m_objGridControl || m_objGridControl->isHidden()) return;
        grid::clsFlexGrid& wrapper = flex();
        forms::Grid& grid = *m_objGridControl;
        m_bInSort = true;
        // Lowers the flag on every way out, a failing sort included. The painting object is
        // declared later and so is destroyed first: painting is back on while m_bInSort is still
        // set.
        const auto endSort = qScopeGuard([this] { m_bInSort = false; });
        grid.setFocus();
        // The cell is kept by position, not by record: after the sort the same row number may show
        // another result row.
        const qint32 col = grid.Col(), row = grid.Row();
        forms::RedrawOff painting(grid, forms::RedrawOff::Then::On);
        proc.step();
        wrapper.SortByColumn(lColumn, true, true);
        grid.setFocus();
        grid.setCol(col);
        grid.setRow(row);
    });
}

void clsHeaderGrid::SetFocusOnColumn(qint32 lColumn) {
    Procedure proc(QStringLiteral("clsHeaderGrid.SetFocusOnColumn"));
    proc.logged([&] {
        proc.step();
        // Called only for its check: it raises when the grid is not set, before the pointer is
        // dereferenced below.
        flex();
        forms::Grid& grid = *m_objGridControl;
        SetFocus();
        const qint32 selected = CurrentlySelectedRow();
        if (selected != -1) {
            grid.setRow(selected);
        } else {
            // Row 1 need not exist, as a grid without results has the heading row alone; the
            // column is still to be set in that case.
            proc.ignoring([&] { grid.setRow(1); });
        }
        proc.step();
        grid.setCol(GetVisibleGridColumnNumber(lColumn));
        grid.setRedraw(true);
    });
}

// Sorts the control directly, not through the wrapper as SortByColumn does, and leaves the current
// cell in row 1 of the sorted column.
void clsHeaderGrid::SortGridOnColumn(qint32 lCol) {
    Procedure proc(QStringLiteral("clsHeaderGrid.SortGridOnColumn"));
    proc.topLevel([&] {
        forms::Grid& grid = *m_objGridControl;
        // RowColChange returns at once while this is set, so the moves below change neither the
        // search prefill nor the previous column.
        m_bUpdatingGrid = true;
        const auto endSort = qScopeGuard([this] { m_bUpdatingGrid = false; });
        forms::RedrawOff painting(grid, forms::RedrawOff::Then::On);
        grid.setCol(lCol);
        // Column and selection end are the same, which limits the sort key to this one column.
        grid.setColSel(lCol);
        grid.setSort(kSortTextAscending);
        grid.setRow(1);
    });
}

// Turns a digit into its character code, 7 into 55 for example; anything outside 0 to 9 gives -1.
qint16 clsHeaderGrid::ShortCutKey(qint16 nDigit) { return nDigit >= 0 && nDigit <= 9 ? qint16(48 + nDigit) : qint16(-1); }

void clsHeaderGrid::SetFocus() {
    if (m_objGridControl) m_objGridControl->setFocus();
}

}  // namespace headergrid
