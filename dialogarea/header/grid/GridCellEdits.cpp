// A grid column's cells edited, overridden, reset and cleared: the header state keeps a
// cell's first text in originalValue, the grid paints an override pale green and a plain
// editable cell pale yellow, and the mapped field follows when the row is selected.
#include "clsHeaderGridCol.h"

#include "clsHeaderGrid.h"

#include "dialogarea/header/clsFieldValue.h"
#include "dialogarea/header/clsHeaderState.h"
#include "dialogarea/grid/clsFlexGrid.h"
#include "platform/forms/Grid.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using modXMLUtilities::ChildNodeValue;
using trace::Procedure;

namespace headergrid {

namespace {
// In the control's blue-green-red form.
constexpr qint64 kOverrideColor = 0xC0FFC0, kEditableColor = 0xC0FFFF;

// Flushing off for the scope, on again however it is left; the flush is the caller's.
class FlushingOff {
public:
    // The scope does not remember the earlier setting: its end turns flushing on whatever it was
    // before. Such scopes must therefore not be nested, as the inner one would turn flushing on
    // for the rest of the outer one.
    explicit FlushingOff(clsHeaderState& state) : m_state(state) { state.setDoFlush(false); }
    ~FlushingOff() { m_state.setDoFlush(true); }
    // A copy would have a destructor of its own and turn flushing on while the first scope is
    // still running.
    FlushingOff(const FlushingOff&) = delete;
    FlushingOff& operator=(const FlushingOff&) = delete;

private:
    clsHeaderState& m_state;
};

// The control does the work on the current cell: position, colour and row data. It raises when the
// grid or its control is not there, so callers use the reference unchecked.
forms::Grid& control(const clsHeaderGridCol& column) {
    if (!column.ParentGrid() || !column.ParentGrid()->GridControl()) rt::raise(rt::err::ObjectNotSet);
    return *column.ParentGrid()->GridControl();
}
// The wrapper writes cell texts and handles row selection, and is checked in the same way as the
// control.
grid::clsFlexGrid& wrapper(const clsHeaderGridCol& column) {
    if (!column.ParentGrid() || !column.ParentGrid()->GridObject()) rt::raise(rt::err::ObjectNotSet);
    return *column.ParentGrid()->GridObject();
}
}  // namespace

// Takes the hub's texts into the current row. An editable contact sends one text per form, and
// each goes to the column of its sub type: 1, 2 and 3 land in three columns. Other columns use the
// first text only, and an empty list writes nothing.
void clsHeaderGridCol::CellValueChanged(const clsFieldValStrings& colTypedStrings) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.m_objInputControlImplementation_ValueChanged"));
    proc.topLevel([&] {
        proc.step();
        if (IsEditableContactColumn()) {
            for (const auto& typed : colTypedStrings)
                AssociatedSubTypeCols().Item(QString::number(qint32(typed->ValueType())))->UpdateGridCellValue(typed->Value(), -1);
        } else if (colTypedStrings.Count() > 0) {
            UpdateGridCellValue(colTypedStrings.item(1)->Value(), -1);
        }
        proc.step();
        if (CurrentRowIsSelected()) {
            // This may deselect the row, so it comes before SelectedRows is read; the mapped field
            // is then filled from the rows still selected.
            CheckWhetherToDeSelectRow();
            InitRegion(currentState().SelectedRows());
            m_parentGrid->Area().RecalculateConfirmState();
        }
        control(*this).setCol(m_lGridColumnNumber);
        ParentInstance().setSetFocusOnGrid(true);
    });
}

// Writes a text as an override, in the grid and in the header state. lRow is a grid row, and a
// negative one means the current row: with row 4 current, -1 writes row 4, while 2 writes row 2
// and returns to 4.
void clsHeaderGridCol::UpdateGridCellValue(const QString& sValue, qint32 lRow) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.UpdateGridCellValue"));
    proc.inner([&] {
        proc.step();
        forms::Grid& grid = control(*this);
        forms::RedrawOff painting(grid, forms::RedrawOff::Then::On);
        const qint32 col = grid.Col(), row = grid.Row();
        if (lRow >= 0) grid.setRow(lRow);
        grid.setCol(m_lGridColumnNumber);
        // Kept because the grid's position is put back before the state is updated, when Row() may
        // name another row.
        const qint32 written = grid.Row();
        wrapper(*this).SetGridCellValue(written, m_lGridColumnNumber, sValue);
        grid.setCellBackColor(kOverrideColor);
        grid.setCol(col);
        if (lRow >= 0) grid.setRow(row);
        proc.step();
        // The state counts in result rows. If a sort has moved result row 7 to grid row 2, the row
        // data of grid row 2 is 7, and that is the row updated.
        currentState().UpdateGridValue(grid.RowData(written), m_iFieldTypeID, m_eCCSubFieldType, sValue);
    });
}

// The selection is read from the grid itself: the first character of the row's column 0. The empty
// test comes first because an empty text has no first character.
bool clsHeaderGridCol::CurrentRowIsSelected() const {
    const forms::Grid& grid = control(*this);
    const QString mark = grid.TextMatrix(grid.Row(), 0);
    return !mark.isEmpty() && mark.at(0) == QChar(grid::kSelectionMark);
}

void clsHeaderGridCol::CheckWhetherToDeSelectRow() {
    Procedure proc(QStringLiteral("clsHeaderGridCol.CheckWhetherToDeSelectRow"));
    proc.logged([&] {
        proc.step();
        const qint32 row = control(*this).Row();
        // An empty answer means the row can stay selected. Any other answer is a conflict: with
        // two selected rows at Dr A, changing one to Dr B leads to the deselection and the message
        // below.
        if (wrapper(*this).SelectRow(true, row).isEmpty()) return;
        wrapper(*this).SelectRow(false, row);
        // The wrapper and the parent grid are both told, before the message is shown.
        m_parentGrid->SelectRow(row, false);
        modAppTrace::MsgBox(QStringLiteral("Quillon has deselected the current row because you have applied a ") + m_sLabel +
                                QStringLiteral(" value which differs from the ") + m_sLabel +
                                QStringLiteral(" values in the other selected rows in this grid.  All selected ") +
                                m_sLabel + QStringLiteral(" values must be the same."),
                            prompt::style::OKOnly | prompt::style::SystemModal);
    });
}

// The colour applies to the grid's current cell, so the position is moved to the target and put
// back, with drawing off so that the move is not seen. lRow is a grid row.
void clsHeaderGridCol::paintCell(qint32 lRow, qint64 lColor) {
    forms::Grid& grid = control(*this);
    forms::RedrawOff painting(grid, forms::RedrawOff::Then::On);
    const qint32 col = grid.Col(), row = grid.Row();
    grid.setRow(lRow);
    grid.setCol(m_lGridColumnNumber);
    grid.setCellBackColor(lColor);
    grid.setRow(row);
    grid.setCol(col);
}

// Reset and clear loop over these sub types. Changing just one of a contact's forms would leave
// its stored texts describing different contacts.
std::vector<qint32> clsHeaderGridCol::RowCellSubTypes() const {
    // A contact's three forms are one cell to the user.
    return IsContactColumn() ? std::vector<qint32>{1, 2, 3} : std::vector<qint32>{0};
}

// Writes to the grid's current cell, so the current row must be the one that shows lResultRow and
// the current column must be this one. The colour is left to the caller.
void clsHeaderGridCol::ShowStoredCell(qint32 lResultRow) {
    const forms::Grid& grid = control(*this);
    wrapper(*this).SetGridCellValue(grid.Row(), grid.Col(),
                                    currentState().GridCellValue(lResultRow, m_iFieldTypeID, m_eCCSubFieldType));
}

// Changes the colour only; the override itself must already be in the header state.
void clsHeaderGridCol::MarkCellAsOverride(qint32 lRow) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.MarkCellAsOverride"));
    proc.logged([&] { paintCell(lRow, kOverrideColor); });
}

// Brings back the stored original of the current cell, then lets the grid, the mapped field, the
// help and the confirm state follow. The state is reset first, since the later steps read from it.
void clsHeaderGridCol::ResetCurrentCell() {
    Procedure proc(QStringLiteral("clsHeaderGridCol.ResetCurrentCell"));
    proc.topLevel([&] {
        proc.step();
        clsHeaderState& state = currentState();
        forms::Grid& grid = control(*this);
        {
            // A contact resets three stored cells; with flushing off these and the steps after
            // them end in one flush.
            FlushingOff flushing(state);
            GlobalTrace(proc.source(), QStringLiteral("Resetting row %1, Col %2").arg(grid.Row()).arg(grid.Col()));
            // The grid row shows the result row of its row data, wherever a sort moved it.
            const qint32 resultRow = grid.RowData(grid.Row());
            for (qint32 subType : RowCellSubTypes()) state.ResetSingleCell(resultRow, m_iFieldTypeID, subType);
            proc.step();
            ShowStoredCell(resultRow);
            // The cell is no longer an override, so it goes back to the colour of a plain editable
            // cell.
            grid.setCellBackColor(kEditableColor);
            InitRegion(state.SelectedRows());
            DisplayEditCellToolTip(resultRow);
            m_parentGrid->Area().RecalculateConfirmState();
        }
        // Stands outside the block because flushing is on again only once the scope has ended.
        state.Flush();
    });
}

// Clearing stores an empty text as an override, so the cell is painted as one, unlike after a
// reset. A column without a mapped field is logged and a required field is refused with a message,
// both before anything is changed.
void clsHeaderGridCol::ClearCurrentCell() {
    Procedure proc(QStringLiteral("clsHeaderGridCol.ClearCurrentCell"));
    proc.topLevel([&] {
        proc.step();
        if (!m_objMappedRegion) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No mapped region."), 2);
            return;
        }
        if (m_objMappedRegion->IsRequired()) {
            // Colons and ampersands are taken out of the label, so "&Name:" reads as "The Name
            // field".
            modAppTrace::MsgBox(QStringLiteral("The ") + QString(m_sLabel).remove(QLatin1Char(':')).remove(QLatin1Char('&')) +
                                    QStringLiteral(" field must contain a value.  You cannot blank it out."),
                                prompt::style::OKOnly | prompt::style::SystemModal, QStringLiteral("Quillon MT"));
            return;
        }
        proc.step();
        clsHeaderState& state = currentState();
        forms::Grid& grid = control(*this);
        {
            FlushingOff flushing(state);
            GlobalTrace(proc.source(), QStringLiteral("Clear row %1, Col %2").arg(grid.Row()).arg(grid.Col()));
            const qint32 resultRow = grid.RowData(grid.Row());
            // An empty text is stored for each form: for a contact sub types 1, 2 and 3, for other
            // columns sub type 0 alone.
            for (qint32 subType : RowCellSubTypes()) state.UpdateGridValue(resultRow, m_iFieldTypeID, subType, QString());
            proc.step();
            ShowStoredCell(resultRow);
            MarkCellAsOverride(grid.Row());
            InitRegion(state.SelectedRows());
            DisplayEditCellToolTip(resultRow);
            m_parentGrid->Area().RecalculateConfirmState();
        }
        state.Flush();
    });
}

// Carries the mapped field's value into the selected rows. A cell that differs is overwritten as
// an override; one that agrees but is already an override only gets its colour.
void clsHeaderGridCol::CheckForCellOverrides(const xml::NodeList& selectedRows) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.CheckForCellOverrides"));
    proc.logged([&] {
        proc.step();
        if (!m_objMappedRegion) return;
        clsFieldValue& value = m_objMappedRegion->FieldValueObject();
        const std::unique_ptr<clsFieldValStrings> strings = value.FieldValueStrings();
        // A type the field does not hold gives an empty text, which is compared and written like
        // any other.
        auto typed = [&](qint32 type) {
            for (const auto& string : *strings)
                if (qint32(string->ValueType()) == type) return string->Value();
            return QString();
        };
        const QString newValue = typed(IsContactColumn() ? m_eCCSubFieldType : qint32(value.DisplayValueType()));
        // Contacts are compared by form 2 whichever form this column shows, while the text written
        // is the column's own form. If form 2 changes from Dr A to Dr B, the column of form 1
        // writes the field's form 1 text.
        const QString compare = IsContactColumn() ? typed(2) : newValue;
        clsHeaderState& state = currentState();
        for (const xml::Node& row : selectedRows) {
            proc.step();
            const xml::Node cell = state.GridValueNode(row, m_iFieldTypeID, IsContactColumn() ? 2 : m_eCCSubFieldType);
            // Right after a fill a row's index is its grid row.
            const qint32 gridRow = ChildNodeValue(row, QStringLiteral("rowIndex")).toInt();
            if (CellValueDiffersFromMappedRegion(cell, compare))
                UpdateGridCellValue(newValue, gridRow);
            else if (state.CellOverrideExists(cell))
                MarkCellAsOverride(gridRow);
        }
    });
}

bool clsHeaderGridCol::CellValueDiffersFromMappedRegion(const xml::Node& objCell, const QString& sCompareValue) const {
    QString text = ChildNodeValue(objCell, QStringLiteral("value"));
    // The field may hold the date alone while the cell also has a time: 01/15/2008 is contained in
    // 01/15/2008 10:30:00, so these count as equal. Other texts must match exactly, including
    // case.
    if (rt::IsDate(sCompareValue)) return !m_parentGrid->Area().FormattedDate(text).contains(sCompareValue);
    return text != sCompareValue;
}

}  // namespace headergrid
