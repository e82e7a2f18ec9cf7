// The header grid's set-up (its columns, their fields, its place on the form and the bound
// grid control), its filling from the header state, its reset and tear-down.
#include "clsHeaderGrid.h"

#include "GridCellGuard.h"

#include "dialogarea/grid/clsXMLRows.h"
#include "dialogarea/header/clsHeaderState.h"
#include "platform/forms/Control.h"
#include "platform/forms/Grid.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <algorithm>
#include <utility>

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace headergrid {

namespace {
// Pale yellow in the control's blue-green-red form.
constexpr qint64 kEditableCellColor = 0xC0FFFF;
constexpr qint32 kVerticalScrollBar = 2;
}  // namespace

clsHeaderGrid::clsHeaderGrid(GridArea& objArea) : m_area(objArea) {}

clsHeaderGrid::~clsHeaderGrid() {
    // Covers a grid destroyed without TearDown. TearDown empties the list, so no connection is cut
    // twice.
    for (const auto& connection : m_controlEvents) QObject::disconnect(connection);
}

// Also raises after TearDown, which clears the parent before anything else.
GridForm& clsHeaderGrid::ParentInstance() const {
    if (!m_parentInstance) rt::raise(rt::err::ObjectNotSet);
    return *m_parentInstance;
}

// Asks the area on every call instead of keeping a pointer, so callers work on the state that is
// current now; having none is an error here.
clsHeaderState& clsHeaderGrid::currentState() const {
    clsHeaderState* state = m_area.CurrentHeaderState();
    if (!state) rt::raise(rt::err::ObjectNotSet);
    return *state;
}

// The parent must already be set, because the column set-up reaches the form through
// ParentInstance and not through objForm. The order matters: reading the columns sets the flags
// for visible columns, required selection and temporary visit row, and the later steps test them.
void clsHeaderGrid::Init(GridForm& objForm, const xml::Node& objHeader) {
    Procedure proc(QStringLiteral("clsHeaderGrid.Init"));
    proc.inner([&] {
        proc.step();
        // -1 stands for "none found yet"; real column numbers start at 1.
        m_lFirstVisibleCol = -1;
        m_lFirstInvisibleCol = -1;
        m_bHasVisibleColumns = false;
        m_objGridControl = objForm.HeaderGrid().as<forms::Grid>();
        if (!m_objGridControl) rt::raise(rt::err::ObjectNotSet);
        BindControlEvents();
        m_colInputControlColumns.clear();
        proc.step();
        RetrieveMultiSelectBehavior(objHeader);
        m_objHeaderGridColumns = Columns();
        InitFlexGridCols(objHeader);
        proc.step();
        if (m_bSelectionIsRequired) GetSelectionDescription();
        PositionGrid(objForm);
        proc.step();
        if (m_bHasVisibleColumns) InitFlexGridObject(objHeader);
        if (m_bAddTemporaryVisitRow) CreateTemporaryVisitRow();
    });
}

void clsHeaderGrid::InitFlexGridCols(const xml::Node& objHeader) {
    Procedure proc(QStringLiteral("clsHeaderGrid.InitFlexGridCols"));
    proc.inner([&] {
        proc.step();
        qint32 number = 0;
        // The counter is raised before use, so the first column in document order is number 1.
        for (const xml::Node& column : objHeader.selectNodes(QStringLiteral("columnDefinitions/column")))
            InitHeaderGridCol(column, ++number);
        proc.step();
        // These steps come after the loop because they need the complete collection: a contact
        // column may belong with one that stands later in the definitions.
        AssociateContactSubtypeFields();
        CreateEditableCellMap();
        InitColumnShortCuts();
    });
}

void clsHeaderGrid::InitHeaderGridCol(const xml::Node& objColumnNode, qint32 lColumnNumber) {
    Procedure proc(QStringLiteral("clsHeaderGrid.InitHeaderGridCol"));
    proc.inner([&] {
        proc.step();
        auto column = std::make_shared<clsHeaderGridCol>();
        column->SetParent(this);
        column->Init(objColumnNode, lColumnNumber);
        proc.step();
        // Notes the first shown and the first hidden column, and skips the test once both are
        // known. With columns hidden, shown, shown, the first invisible is 1, the first visible is
        // 2, and the third column is not looked at.
        if (!m_bHasVisibleColumns || m_lFirstInvisibleCol == -1) {
            if (!column->IsShown()) {
                if (m_lFirstInvisibleCol == -1) m_lFirstInvisibleCol = lColumnNumber;
            } else {
                m_bHasVisibleColumns = true;
                if (m_lFirstVisibleCol == -1) m_lFirstVisibleCol = lColumnNumber;
            }
        }
        proc.step();
        SetColumnMapping(*column, objColumnNode);
        proc.step();
        if (column->fieldTypeID() == fieldtype::VISIT_CODE) {
            m_strVisitDescription = column->Label();
            // Only a visit-code column the user can see calls for the temporary row; a hidden one
            // still supplies the visit description.
            if (column->IsShown()) m_bAddTemporaryVisitRow = true;
        } else if (column->fieldTypeID() == fieldtype::ORDER_NUM) {
            m_strOrderDescription = column->Label();
        }
        proc.step();
        if (column->IsRowIdentifier()) {
            ParentInstance().AddRegion(column->MappedRegion());
            if (column->fieldTypeID() == fieldtype::PATIENT_VISIT_ID) {
                m_bSelectionIsRequired = true;
                m_objVisitIDColumn = column.get();
            } else if (column->fieldTypeID() == fieldtype::ORDER_ITEM_ID) {
                m_bSelectionIsRequired = true;
                m_bOrderSelection = true;
            }
        }
        proc.step();
        if (column->RequiresInputControl()) {
            // A contact's sub-type columns are one field to the user, and one control: a second
            // control of the same field would clash with the first one's name on the form.
            const auto sibling = std::find_if(m_colInputControlColumns.begin(), m_colInputControlColumns.end(),
                                              [&](const clsHeaderGridCol* other) {
                                                  return column->IsContactColumn() && other->IsContactColumn() &&
                                                         other->fieldTypeID() == column->fieldTypeID() && other->InputControl();
                                              });
            // A sibling counts only if it already has a control. Of three sub-type columns of one
            // contact field, the first makes the control and the other two share it.
            if (sibling != m_colInputControlColumns.end())
                column->ShareInputControl(**sibling);
            else
                column->AssignICE();
            // Sharing columns are listed as well, so each of them gets its cells coloured and
            // checked for overrides.
            m_colInputControlColumns.push_back(column.get());
        }
        // The collection's shared ownership is what keeps the plain column pointers valid in the
        // input-control list, the visit ID column and the exam type column. The key is the column
        // number as text, for example "3".
        m_objHeaderGridColumns.Add(column, QString::number(lColumnNumber));
        // When the header has both of these fields, the column defined later wins.
        if (column->fieldTypeID() == fieldtype::ORDER_GROUP_DESCRIPTION || column->fieldTypeID() == fieldtype::ORDER_NAME)
            m_objExamTypeCol = column.get();
    });
}

void clsHeaderGrid::SetColumnMapping(clsHeaderGridCol& objColumn, const xml::Node& objColumnNode) {
    Procedure proc(QStringLiteral("clsHeaderGrid.SetColumnMapping"));
    proc.inner([&] {
        proc.step();
        std::shared_ptr<header::Region> region = ParentInstance().FindRegion(objColumn.fieldTypeID());
        // A field type the form does not have leaves both the column and its XML node unchanged.
        if (!region) return;
        objColumn.setMappedRegion(std::move(region));
        proc.step();
        // A single-value column: rows that differ in it cannot be selected together.
        if (objColumn.GuiType() != gui::ContactList)
            modXMLUtilities::SetChildNodeValue(objColumnNode, QStringLiteral("mustBeSingleValue"), QStringLiteral("Y"));
    });
}

// Gives each contact column the list of all columns of its field, itself included, keyed by
// sub-type. Three columns of one field with sub-types 1, 2 and 3 each end up with the same three
// entries. The entries are plain pointers that do not own the columns.
void clsHeaderGrid::AssociateContactSubtypeFields() {
    Procedure proc(QStringLiteral("clsHeaderGrid.AssociateContactSubtypeFields"));
    proc.inner([&] {
        for (const auto& contact : m_objHeaderGridColumns) {
            if (!contact->IsContactColumn()) continue;
            proc.step();
            for (const auto& column : m_objHeaderGridColumns)
                if (column->fieldTypeID() == contact->fieldTypeID())
                    contact->AssociatedSubTypeCols().Add(column.get(), QString::number(column->CCSubFieldType()));
        }
    });
}

void clsHeaderGrid::CreateEditableCellMap() {
    Procedure proc(QStringLiteral("clsHeaderGrid.CreateEditableCellMap"));
    proc.topLevel([&] {
        proc.step();
        // The map is indexed directly by grid column number, which starts at 1, so it needs one
        // entry more than there are columns: 4 columns give indices 0 to 4, and entry 0 stays
        // false.
        m_abEditableCellMap.assign(size_t(m_objHeaderGridColumns.Count()) + 1, false);
        for (const auto& column : m_objHeaderGridColumns)
            m_abEditableCellMap[size_t(column->GridColumnNumber())] = column->IsVisible() && column->IsEditable();
    });
}

void clsHeaderGrid::PositionGrid(GridForm& objForm) {
    Procedure proc(QStringLiteral("clsHeaderGrid.PositionGrid"));
    proc.inner([&] {
        proc.step();
        forms::Control& control = objForm.HeaderGrid();
        // With nothing to show, the control is hidden and the user control keeps its size.
        if (!m_bHasVisibleColumns) {
            control.widget()->setVisible(false);
            return;
        }
        proc.step();
        forms::Control& userControl = objForm.HeaderControl();
        const forms::Control& buttons = objForm.ButtonFrame();
        // Must come before the geometry below, which reads the user control's new width.
        m_area.SizeControlToForm(userControl);
        proc.step();
        // With the frame at left 100 and 1400 wide, the grid starts at 1600. In a user control
        // 10000 wide it becomes 8350 wide and ends at 9950, 50 short of the edge. It starts 50
        // above the frame and is 50 taller, so the two bottoms line up.
        const double left = buttons.Left() + buttons.Width() + 100;
        control.setGeometry(left, buttons.Top() - 50, userControl.Width() - (left + 50), buttons.Height() + 50);
        m_objGridControl->setScrollBars(kVerticalScrollBar);
    });
}

void clsHeaderGrid::InitFlexGridObject(const xml::Node& objHeader) {
    Procedure proc(QStringLiteral("clsHeaderGrid.InitFlexGridObject"));
    proc.inner([&] {
        proc.step();
        const xml::Node definitions = objHeader.selectSingleNode(QStringLiteral("columnDefinitions"));
        m_objGridObject = std::make_unique<grid::clsFlexGrid>();
        // Subscribed before the grid object is set up or filled, so no loaded row is missed. The
        // handler uses this grid, hence TearDown drops the subscription.
        m_loadedSelectedRow = m_objGridObject->LoadedSelectedRow.subscribe([this](qint32& row) { onLoadedSelectedRow(row); });
        proc.step();
        // These are the nodes into which SetColumnMapping has written mustBeSingleValue, so the
        // map has to be made after InitFlexGridCols for the mark to be in them.
        m_objGridObject->CreateColumnMap(definitions, true);
        m_objGridObject->Init(*m_objGridControl, nullptr, true);
    });
}

void clsHeaderGrid::Populate(clsHeaderState& objHeaderState, bool bRecalculateConfirm, bool bApplyingSearch) {
    Procedure proc(QStringLiteral("clsHeaderGrid.Populate"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        proc.step();
        if (bRecalculateConfirm) {
            // The flags settle what happens to the state below. A first load (bRecalculateConfirm
            // false) marks the row indices and saves the original grid; a later refill only marks
            // the indices; a refill from Reset only saves the original.
            m_bLoadingFromState = m_bResetting;
        } else {
            m_bResetting = false;
            m_bLoadingFromState = true;
        }
        m_lPreviousCol = -1;
        m_bUpdatingGrid = false;
        proc.step();
        if (m_bHasVisibleColumns) {
            // Painting is off while rows are filled and cells coloured, since both touch the grid
            // cell by cell.
            m_objGridControl->setRedraw(false);
            PopulateControl(objHeaderState);
            MarkEditableColumns();
        }
        m_objGridControl->setRedraw(true);
        proc.step();
        clsHeaderState& state = currentState();
        if (!m_bResetting) state.MarkRowIndices();
        if (m_bLoadingFromState) state.SaveOriginalGrid();
        if (!bApplyingSearch) CheckForOverrides();
        proc.step();
        ReflectSelectionsToMappedRegions(true, false);
        if (bRecalculateConfirm) m_area.RecalculateConfirmState();
        // Relies on the temporary row being last in the state. The number has to be noted now,
        // before the user can sort; CurrentTemporaryVisitRow later looks for it in the row data.
        if (m_bHasTempVisitRow) m_lTempVisitRowData = LastGridRow();
        proc.step();
        m_bLoadingFromState = false;
        m_bUpdatingGrid = false;
        state.Flush();
    });
    // After a failure's box too: else the control stays unpainted and ignores the user's moves.
    if (m_objGridControl) m_objGridControl->setRedraw(true);
    m_bUpdatingGrid = false;
    m_bLoadingFromState = false;
}

void clsHeaderGrid::PopulateControl(clsHeaderState& objHeaderState) {
    Procedure proc(QStringLiteral("clsHeaderGrid.Populate"));
    proc.inner([&] {
        proc.step();
        const xml::Node results = objHeaderState.SearchResults();
        // A state without search results leaves the rows on show, and what was taken from them,
        // untouched.
        if (results.isNull()) return;
        ForgetReplacedRows();
        GlobalTrace(proc.source(), QStringLiteral("Before clsFlexGrid.Populate"));
        // The grid reads a copy of the rows, detached from the header state.
        clsXMLDocument rowsDocument;
        rowsDocument.LoadXMLFromMemory(results.xml());
        grid::clsXMLRows rows;
        rows.setRowType(2);
        rows.Init(rowsDocument, QStringLiteral("searchResults/resultRow"));
        m_objGridObject->Populate(rows);
        GlobalTrace(proc.source(), QStringLiteral("After clsFlexGrid.Populate"));
        proc.step();
        forms::Grid& grid = *m_objGridControl;
        forms::Control& control = ParentInstance().HeaderGrid();
        if (grid.Rows() >= 1) {
            const double tallest = m_objGridObject->MaximumRowHeight();
            // The control only ever grows here. At height 1000 with a first row of 240, a tallest
            // row of 1600 exceeds 1480 and raises the height to 1600; one of 1400 changes nothing.
            if (control.Height() + 2 * grid.RowHeight(0) < tallest) control.setHeight(tallest);
        }
        if (grid.Rows() >= 2) {
            grid.setRow(1);
            // Puts the current cell in a hidden column if there is one, else in the first visible
            // one. Row 1 is the first data row, hence the test for two rows.
            grid.setCol(m_lFirstInvisibleCol >= 0 ? m_lFirstInvisibleCol : m_lFirstVisibleCol);
        }
    });
}

// What the grid took from the rows it shows goes with them: the cell text offered to an online
// search, and a cell's control still shown over them, whose text belongs to a row (often
// another dictation's) that is no longer there.
void clsHeaderGrid::ForgetReplacedRows() {
    m_sSearchPrefillValue.clear();
    // The member is cleared before the control is discarded, so code that runs during the discard
    // no longer finds a displayed column.
    if (clsHeaderGridCol* column = std::exchange(m_objDisplayedInputCol, nullptr)) column->DiscardInputControl();
}

void clsHeaderGrid::CheckForOverrides() {
    Procedure proc(QStringLiteral("clsHeaderGrid.CheckForOverrides"));
    proc.logged([&] {
        proc.step();
        const xml::NodeList rows = currentState().SelectedRows();
        // Overrides are looked for in selected rows only. Populate leaves this out while a search
        // is being applied.
        if (rows.length() == 0) return;
        for (clsHeaderGridCol* column : m_colInputControlColumns) column->CheckForCellOverrides(rows);
    });
}

void clsHeaderGrid::MarkEditableColumns() {
    Procedure proc(QStringLiteral("clsHeaderGrid.MarkEditableColumns"));
    proc.inner([&] {
        for (clsHeaderGridCol* column : m_colInputControlColumns) {
            proc.step();
            MarkEditableColumn(column->GridColumnNumber());
        }
    });
}

void clsHeaderGrid::MarkEditableColumn(qint32 lColumn) {
    Procedure proc(QStringLiteral("clsHeaderGrid.MarkEditableColumn"));
    proc.inner([&] {
        proc.step();
        forms::Grid& grid = *m_objGridControl;
        // Made before the first setCol, because colouring works on the current cell and so moves
        // it through every data row of the column.
        GridCellGuard guard(grid, m_bUpdatingGrid);
        grid.setCol(lColumn);
        for (qint32 row = 1; row < grid.Rows(); ++row) {
            grid.setRow(row);
            grid.setCellBackColor(kEditableCellColor);
        }
    });
}

// Puts the saved original rows back into the state first and then refills the grid from it; the
// other way round would show the rows that are being dropped.
void clsHeaderGrid::Reset() {
    Procedure proc(QStringLiteral("clsHeaderGrid.Reset"));
    proc.inner([&] {
        proc.step();
        m_bResetting = true;
        // Populate does not clear this flag when called with bRecalculateConfirm true. The
        // destructor does so on every way out, an exception included, so that a later refill is
        // not taken for a reset.
        struct EndReset {
            bool& resetting;
            ~EndReset() { resetting = false; }
        } end{m_bResetting};
        clsHeaderState& state = currentState();
        state.RestoreOriginalGrid();
        proc.step();
        Populate(state, true, false);
    });
}

QString clsHeaderGrid::ExamType() {
    Procedure proc(QStringLiteral("clsHeaderGrid.ExamType"));
    return proc.logged([&] {
        proc.step();
        // A header without an exam type column is a normal case: it is traced and gives an empty
        // text.
        if (!m_objExamTypeCol) {
            GlobalTrace(proc.source(), QStringLiteral("Dictation has no orderGroupDescription column."));
            return QString();
        }
        return m_objExamTypeCol->SelectedValuesForColumn(QStringLiteral("%9"));
    });
}

void clsHeaderGrid::TearDown() {
    Procedure proc(QStringLiteral("clsHeaderGrid.TearDown"));
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        proc.step();
        // With the parent gone, anything that still asks for the form gets an error instead of a
        // form that may be closing. The control's events are cut next, before the objects their
        // handlers use are released.
        m_parentInstance = nullptr;
        for (const auto& connection : m_controlEvents) QObject::disconnect(connection);
        m_controlEvents.clear();
        m_loadedSelectedRow.reset();
        m_objGridObject.reset();
        m_objGridControl = nullptr;
        proc.step();
        // The columns are torn down while the collection still holds them. The plain pointers to
        // them are then cleared before the collection is emptied, since that may destroy the
        // columns.
        for (const auto& column : m_objHeaderGridColumns) column->TearDown();
        m_objTempVisitRowNode = xml::Node();
        m_objTempVisitRowDocument.reset();
        m_colInputControlColumns.clear();
        m_objExamTypeCol = nullptr;
        m_objDisplayedInputCol = nullptr;
        m_objVisitIDColumn = nullptr;
        m_objHeaderGridColumns = Columns();
    });
}

}  // namespace headergrid
