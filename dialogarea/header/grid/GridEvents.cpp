// The header grid control's events: Space and double clicks toggle the current row, the
// form's shortcuts are handed back to it, a typed key opens an editable cell's input
// control and is typed into it, the focus cues and the status-bar help, and the search prefill from a
// visit-code or order-number cell.
#include "clsHeaderGrid.h"

#include "dialogarea/modCaseHeader.h"
#include "platform/forms/Grid.h"
#include "platform/forms/MousePointer.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace headergrid {

namespace {
constexpr qint32 kSpace = 32, kEscape = 27, kF3 = 114;
}

void clsHeaderGrid::BindControlEvents() {
    forms::Grid* grid = m_objGridControl;
    m_controlEvents = {
        QObject::connect(grid, &forms::Grid::KeyDown, [this](qint32& key, qint32 shift) { KeyDown(key, shift); }),
        QObject::connect(grid, &forms::Grid::MouseDown, [this] { MouseDown(); }),
        QObject::connect(grid, &forms::Grid::DblClick, [this] { DblClick(); }),
        QObject::connect(grid, &forms::Grid::GotFocus, [this] { GotFocus(); }),
        QObject::connect(grid, &forms::Grid::LostFocus, [this] { LostFocus(); }),
        QObject::connect(grid, &forms::Grid::RowColChange, [this] { RowColChange(); }),
        QObject::connect(grid, &forms::Grid::KeyUp, [this](qint32& key, qint32 shift) { KeyUp(key, shift); }),
    };
}

void clsHeaderGrid::KeyDown(qint32& nKeyCode, qint32 nShift) {
    Procedure proc(QStringLiteral("clsHeaderGrid.m_objGridControl_KeyDown"));
    proc.topLevel([&] {
        proc.step();
        GridForm& form = ParentInstance();
        if (form.IsShortCut(qint16(nKeyCode), qint16(nShift))) {
            form.HandleShortCut(qint16(nKeyCode), qint16(nShift));
            nKeyCode = 0;
            return;
        }
        proc.step();
        if (nKeyCode == kSpace) {
            nKeyCode = 0;
            SelectCurrentRow(m_objGridControl->Row() == CurrentTemporaryVisitRow());
            return;
        }
        proc.step();
        if (!modCaseHeader::KeyCodes().IsDisplayableKey(qint16(nKeyCode))) return;
        // The heading row is no cell to edit (a grid without result rows stands on it).
        if (!IsEditableColumn(m_objGridControl->Col()) || m_objGridControl->Row() < 1) return;
        DisplayColumnInputControl(m_objGridControl->Col(), qint16(nKeyCode), qint16(nShift));
        // A contact cell's key went to the contact dialog as its kept insertion text; any
        // other cell's key goes on, typed into the control now over the cell.
        if (m_objDisplayedInputCol && m_objDisplayedInputCol->IsContactColumn()) nKeyCode = 0;
    });
}

void clsHeaderGrid::DisplayColumnInputControl(qint32 lCol, qint16 nKeyCode, qint16 nShift) {
    Procedure proc(QStringLiteral("clsHeaderGrid.DisplayColumnInputControl"));
    proc.topLevel([&] {
        proc.step();
        m_objDisplayedInputCol = m_objHeaderGridColumns.Item(lCol).get();
        // The cell's value as written, not the control's text wrapped to the column's width,
        // or the wrapping would come back as an edit.
        const QString text = flex().GridCellValue(m_objGridControl->Row(), lCol);
        m_objDisplayedInputCol->DisplayInputControl(text, nKeyCode, nShift);
    });
}

clsHeaderGridCol& clsHeaderGrid::CurrentHeaderGridCol() const {
    return *m_objHeaderGridColumns.Item(m_objGridControl->Col());
}

bool clsHeaderGrid::IsEditableColumn(qint32 lCol) const {
    return lCol >= 0 && lCol < qint32(m_abEditableCellMap.size()) && m_abEditableCellMap[size_t(lCol)];
}

void clsHeaderGrid::KeyUp(qint32& nKeyCode, qint32) {
    Procedure proc(QStringLiteral("clsHeaderGrid.m_objGridControl_KeyUp"));
    proc.logged([&] {
        proc.step();
        if (!IsEditableColumn(m_objGridControl->Col())) return;
        if (nKeyCode == kEscape) {
            forms::BusyPointer busy;
            GlobalTrace(proc.source(), QStringLiteral("Resetting cell value"));
            CurrentHeaderGridCol().ResetCurrentCell();
        } else if (nKeyCode == kF3) {
            forms::BusyPointer busy;
            CurrentHeaderGridCol().ClearCurrentCell();
        }
    });
}

void clsHeaderGrid::MouseDown() {
    Procedure proc(QStringLiteral("clsHeaderGrid.m_objGridControl_MouseDown"));
    proc.logged([&] {
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letHeaderFieldClick, QStringLiteral("0"));
        if (m_objGridControl->MouseRow() == 0) m_bHeaderRowMouseDown = true;
    });
}

void clsHeaderGrid::DblClick() {
    Procedure proc(QStringLiteral("clsHeaderGrid.m_objGridControl_DblClick"));
    proc.logged([&] {
        // The heading row's double click sorts (the grid wrapper's); it selects nothing.
        if (m_bHeaderRowMouseDown) {
            m_bHeaderRowMouseDown = false;
            return;
        }
        SelectCurrentRow(m_objGridControl->Row() == CurrentTemporaryVisitRow());
    });
}

void clsHeaderGrid::GotFocus() {
    Procedure proc(QStringLiteral("clsHeaderGrid.m_objGridControl_GotFocus"));
    proc.logged([&] {
        proc.step();
        forms::Grid& grid = *m_objGridControl;
        if (grid.Rows() <= 1 || grid.Col() > m_objHeaderGridColumns.Count()) return;
        grid.setBorderStyle(1);
        if (grid.Col() == m_lFirstInvisibleCol) grid.setCol(m_lFirstVisibleCol);
        SetCellFocusColors(true);
        ParentInstance().setSetFocusOnGrid(true);
        proc.step();
        ShowCellHelp();
    });
}

void clsHeaderGrid::ShowCellHelp() {
    clsHeaderGridCol& column = CurrentHeaderGridCol();
    if (column.RequiresInputControl())
        column.DisplayEditCellToolTip(m_objGridControl->RowData(m_objGridControl->Row()));
    else
        SetDefaultToolTip();
}

void clsHeaderGrid::LostFocus() {
    Procedure proc(QStringLiteral("clsHeaderGrid.m_objGridControl_LostFocus"));
    proc.logged([&] {
        m_objGridControl->setBorderStyle(0);
        SetCellFocusColors(false);
    });
}

void clsHeaderGrid::SetCellFocusColors(bool bHasFocus) {
    m_objGridControl->setFocusRect(bHasFocus ? 0 : 1);
    if (!bHasFocus) m_objGridControl->Refresh();
}

void clsHeaderGrid::SetDefaultToolTip() {
    Procedure proc(QStringLiteral("clsHeaderGrid.SetDefaultToolTip"));
    proc.logged([&] {
        m_area.SetToolTip(QStringLiteral("Press the Space bar to select or deselect a row. Ctrl+1 to Ctrl+0 and "
                                         "Ctrl+Shift+1 to Ctrl+Shift+0 sort by the numbered columns."));
    });
}

void clsHeaderGrid::RowColChange() {
    Procedure proc(QStringLiteral("clsHeaderGrid.m_objGridControl_RowColChange"));
    proc.logged([&] {
        if (m_bUpdatingGrid) return;
        forms::Grid& grid = *m_objGridControl;
        // Also while the wrapper builds the control's columns.
        if (grid.Col() == 0 || grid.Row() == 0 || grid.Col() > m_objHeaderGridColumns.Count()) return;
        proc.step();
        const clsHeaderGridCol& column = *m_objHeaderGridColumns.Item(grid.Col());
        if (column.fieldTypeID() == fieldtype::ORDER_NUM || column.fieldTypeID() == fieldtype::VISIT_CODE) {
            GlobalTrace(proc.source(), QStringLiteral("Setting current focus to ") + column.Label());
            ParentInstance().setCurrentFocusRegion(column.fieldTypeID());
            m_sSearchPrefillValue = flex().GridCellValue(grid.Row(), grid.Col());
            // Patient values: the heavy-debug level only.
            GlobalTrace(proc.source(),
                        QStringLiteral("Setting current focus to ") + column.Label() +
                            QStringLiteral(". SearchPrefillValue = ") + m_sSearchPrefillValue,
                        TRACE_LEVEL::tlHEAVYDEBUG);
        }
        proc.step();
        ShowCellHelp();
        // Where the current cell was, for the moves that depend on their direction.
        m_lPreviousCol = grid.Col();
    });
}

}  // namespace headergrid
