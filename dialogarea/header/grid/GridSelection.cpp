// The header grid's row selection: toggling the current row under the single- and
// multi-selection rules, keeping the mark, the header state's isSelected and the mapped
// fields in step, and whether and how a selection is required.
#include "clsHeaderGrid.h"

#include "GridCellGuard.h"

#include "dialogarea/header/clsFieldValue.h"
#include "dialogarea/header/clsHeaderState.h"
#include "platform/forms/Grid.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace headergrid {

// No list at all means there are no search results, while an empty list means results with nothing
// selected. InitRegion treats the two differently, so they must not be merged.
std::optional<xml::NodeList> clsHeaderGrid::selectedRows() const {
    clsHeaderState& state = currentState();
    if (state.SearchResults().isNull()) return std::nullopt;
    return state.SelectedRows();
}

// The common check for the wrapper and the control: after it returns, m_objGridControl may be
// dereferenced too.
grid::clsFlexGrid& clsHeaderGrid::flex() const {
    if (!m_objGridObject || !m_objGridControl) rt::raise(rt::err::ObjectNotSet);
    return *m_objGridObject;
}

// May write to the header node it is given, so it has to run before the wrapper reads its
// multi-select setting from there.
void clsHeaderGrid::RetrieveMultiSelectBehavior(const xml::Node& objHeader) {
    Procedure proc(QStringLiteral("clsHeaderGrid.RetrieveMultiSelectBehavior"));
    proc.inner([&] {
        proc.step();
        const QString path = QStringLiteral("columnDefinitions/isSearchMultiSelect");
        m_bIsMultiSelect = modXMLUtilities::BoolFromYNNode(objHeader, path, false);
        // The grid wrapper takes only an upper-case Y; both must follow one rule, or the
        // wrapper clears marks of rows the header state keeps selected.
        if (m_bIsMultiSelect) modXMLUtilities::SetChildNodeValue(objHeader, path, QStringLiteral("Y"));
        GlobalTrace(proc.source(), QStringLiteral("IsMultiSelect = ") +
                                       (m_bIsMultiSelect ? QStringLiteral("True") : QStringLiteral("False")));
    });
}

// Stores the text rather than returning it; RequiredSelectionDescription reads it. It must run
// again when m_bOrderSelection or either description changes.
void clsHeaderGrid::GetSelectionDescription() {
    Procedure proc(QStringLiteral("clsHeaderGrid.GetSelectionDescription"));
    proc.logged([&] { m_sRequiredSelectionDescription = m_bOrderSelection ? m_strOrderDescription : m_strVisitDescription; });
}

bool clsHeaderGrid::SelectionIsRequired() const { return m_bSelectionIsRequired; }

// An order selection never blocks an upload, even where SelectionIsRequired is true.
bool clsHeaderGrid::SelectionIsRequiredForUpload() const { return m_bSelectionIsRequired && !m_bOrderSelection; }

// Adds a plain s for more than one selected row: a stored text of visit becomes visits with two
// rows, and stays visit with one, with none, or without search results.
QString clsHeaderGrid::RequiredSelectionDescription() {
    Procedure proc(QStringLiteral("clsHeaderGrid.RequiredSelectionDescription"));
    return proc.logged([&] {
        proc.step();
        const std::optional<xml::NodeList> rows = selectedRows();
        return m_sRequiredSelectionDescription + (rows && rows->length() > 1 ? QStringLiteral("s") : QString());
    });
}

// Toggles the current row and carries the result through in a fixed order: the wrapper's mark, the
// header state, the mapped fields, the confirm state, then the flush. In single-selection mode the
// row marked before is cleared first.
void clsHeaderGrid::SelectCurrentRow(bool bTemporaryVisitRow) {
    Procedure proc(QStringLiteral("clsHeaderGrid.SelectCurrentRow"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        proc.step();
        m_bUpdatingGrid = true;
        grid::clsFlexGrid& wrapper = flex();
        forms::Grid& grid = *m_objGridControl;
        const qint32 row = grid.Row();
        const qint32 noTitle = prompt::style::OKOnly | prompt::style::SystemModal;
        if (row == 0) {
            modAppTrace::MsgBox(QStringLiteral("You may not select this row."), noTitle);
            return;
        }
        if (grid.Rows() <= 1) {
            modAppTrace::MsgBox(QStringLiteral("There are no rows available to select."), noTitle);
            return;
        }
        // The row itself decides: a caller passing false still gets the temporary-visit handling
        // when the current row is that row.
        if (row == CurrentTemporaryVisitRow()) bTemporaryVisitRow = true;
        const qint32 col = grid.Col();
        proc.step();
        // Read before the old selection is cleared. If row 3 is marked and current, select is
        // false and the row ends unmarked; read after the clearing, it would be true and mark row
        // 3 again.
        const bool select = !wrapper.RowIsSelected(row, false);
        GlobalTrace(proc.source(), (select ? QStringLiteral("Selecting row ") : QStringLiteral("Deselecting row ")) +
                                       QString::number(row));
        if (!m_bIsMultiSelect) {
            const qint32 selected = CurrentlySelectedRow();
            if (selected != -1) {
                // Mark and header state are separate records, so both are cleared for the old row.
                wrapper.SelectRow(false, selected);
                SelectRow(selected, false);
            }
        }
        proc.step();
        // Raised again because CurrentlySelectedRow lowers the flag through its GridCellGuard when
        // it returns.
        m_bUpdatingGrid = true;
        // The wrapper has the first say: a non-empty answer is its reason for refusing, and the
        // header state is changed only when the answer is empty.
        const QString refusal = wrapper.SelectRow(select, row);
        if (refusal.isEmpty())
            SelectRow(row, select);
        else
            modAppTrace::MsgBox(refusal, prompt::style::OKOnly, QStringLiteral("Quillon MT"));
        // Row and column changes count again from here, including any raised when the cell is put
        // back below.
        m_bUpdatingGrid = false;
        proc.step();
        m_area.MarkCurrentHeaderChanged(true);
        ReflectSelectionsToMappedRegions(select, bTemporaryVisitRow);
        m_area.RecalculateConfirmState();
        proc.step();
        grid.setCol(col);
        grid.setRow(row);
        grid.setRedraw(true);
        grid.Refresh();
        if (bTemporaryVisitRow) {
            // Has to follow ReflectSelectionsToMappedRegions, which may have filled the visit ID
            // field from the row.
            ClearPatientVisitID();
            ParentInstance().setConfirmEnabled(true);
        }
        proc.step();
        // Comes last, so that it covers the selection and the field updates made above.
        currentState().Flush();
    });
    // At every exit, the boxes' and a failure's too: else the control stays unpainted and
    // its row and column changes stay ignored.
    m_bUpdatingGrid = false;
    if (m_objGridControl) m_objGridControl->setRedraw(true);
}

// Records the selection in the header state only; the visible mark is the wrapper's and each
// caller sets it separately. The state is addressed by the number held in the row's RowData, not
// by the grid row.
void clsHeaderGrid::SelectRow(qint32 lRow, bool bSelect) {
    Procedure proc(QStringLiteral("clsHeaderGrid.SelectRow"));
    proc.topLevel([&] {
        proc.step();
        if (!m_objGridControl) rt::raise(rt::err::ObjectNotSet);
        currentState().SetRowSelected(m_objGridControl->RowData(lRow), bSelect);
    });
}

// Returns the first marked row, or -1 when none is marked; with several marked rows only the
// topmost is found. As a side effect m_bUpdatingGrid is false and painting on afterwards, so a
// caller that needs either held must set it again.
qint32 clsHeaderGrid::CurrentlySelectedRow() {
    Procedure proc(QStringLiteral("clsHeaderGrid.CurrentlySelectedRow"));
    qint32 result = -1;
    proc.topLevel([&] {
        proc.step();
        grid::clsFlexGrid& wrapper = flex();
        forms::Grid& grid = *m_objGridControl;
        {
            GridCellGuard guard(grid, m_bUpdatingGrid);
            // Starts at 1 to leave out the heading row; with only that row in the grid the loop
            // does not run.
            for (qint32 row = 1; row < grid.Rows(); ++row) {
                if (wrapper.RowIsSelected(row, false)) {
                    result = row;
                    break;
                }
            }
        }
        GlobalTrace(proc.source(), QStringLiteral("Returning %1").arg(result));
    });
    return result;
}

// Refills the columns' mapped fields under one of three rules. While loading from state, only row
// identifiers are refilled. Selecting an ordinary row refills every column. Deselecting, or
// toggling the temporary visit row, leaves out the columns hidden in the embedded search, so their
// fields keep their values.
void clsHeaderGrid::ReflectSelectionsToMappedRegions(bool bSelected, bool bTemporaryVisitRow) {
    Procedure proc(QStringLiteral("clsHeaderGrid.ReflectSelectionsToMappedRegions"));
    proc.inner([&] {
        proc.step();
        clsHeaderState& state = currentState();
        // Flushing is held back during the loop and must be switched on again on both ways out,
        // since the state object outlives this call.
        state.setDoFlush(false);
        try {
            for (const auto& column : m_objHeaderGridColumns) {
                proc.step();
                if (m_bLoadingFromState) {
                    if (!column->IsRowIdentifier()) continue;
                    const std::shared_ptr<header::Region>& region = column->MappedRegion();
                    // Taken before InitRegion, whose update can alter the flag; putting it back
                    // keeps a load from passing as a user's edit, or from hiding one.
                    const bool changed = region && region->Changed();
                    column->InitRegion(selectedRows());
                    if (region) {
                        region->setChanged(changed);
                        region->setCurInit(ParentInstance().CurInitCounter());
                    }
                } else if (bSelected && !bTemporaryVisitRow) {
                    column->InitRegion(selectedRows());
                } else if (!column->HideInEmbeddedSearch()) {
                    // Reached for any deselection and for the temporary visit row even when it is
                    // being selected.
                    column->InitRegion(selectedRows());
                }
            }
        } catch (...) {
            state.setDoFlush(true);
            throw;
        }
        state.setDoFlush(true);
        // Runs only when every column went through; a failure has been thrown on by then and no
        // update is announced.
        RecordColumnFieldsUpdate();
    });
}

// Builds one line per column that has a mapped region and sends the text to the area, even if it
// is empty. A row identifier labelled Visit with type 12, sub-type 0 and value 77 gives
// Visit(12:0:RowID) = 77.
void clsHeaderGrid::RecordColumnFieldsUpdate() {
    Procedure proc(QStringLiteral("clsHeaderGrid.RecordColumnFieldsUpdate"));
    proc.logged([&] {
        QStringList lines;
        for (const auto& column : m_objHeaderGridColumns) {
            const std::shared_ptr<header::Region>& region = column->MappedRegion();
            if (!region) continue;
            proc.step();
            // The numbers are filled into the literal before it is joined to the label, so a
            // percent sign in a label is left alone.
            QString line = column->Label() + QStringLiteral("(%1:%2").arg(column->fieldTypeID()).arg(column->CCSubFieldType());
            if (column->IsRowIdentifier()) line += QStringLiteral(":RowID");
            if (column->IsContactColumn()) line += QLatin1Char(':') + QLatin1String(gui::guiTypeRow(column->GuiType()).name);
            lines << line + QStringLiteral(") = ") + region->FieldValueObject().DisplayValue();
        }
        const QString text = lines.join(QStringLiteral("\r\n"));
        // Patient values: the heavy-debug level only.
        GlobalTrace(proc.source(), QStringLiteral("Current column fields: \r\n") + text, TRACE_LEVEL::tlHEAVYDEBUG);
        proc.step();
        m_area.Fire_ColumnFieldsUpdate(text);
    });
}

// Does nothing when there is no visit ID column or when that column has no mapped field.
void clsHeaderGrid::ClearPatientVisitID() {
    Procedure proc(QStringLiteral("clsHeaderGrid.ClearPatientVisitID"));
    proc.logged([&] {
        proc.step();
        if (m_objVisitIDColumn && m_objVisitIDColumn->MappedRegion())
            m_objVisitIDColumn->MappedRegion()->UpdateValue(QString(), FieldValueType::Default);
    });
}

// Brings a row loaded as selected into both records, header state and mark. It does not refill the
// mapped fields itself, unlike SelectCurrentRow.
void clsHeaderGrid::onLoadedSelectedRow(qint32 lRowNum) {
    Procedure proc(QStringLiteral("clsHeaderGrid.m_objGridObject_LoadedSelectedRow"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Selecting row %1").arg(lRowNum));
        proc.step();
        SelectRow(lRowNum, true);
        flex().SelectRow(true, lRowNum);
    });
}

}  // namespace headergrid
