#pragma once
// clsHeaderGrid: the visit and order grid of a header form. It shows the result rows of the
// dictation's header state with one column per column node of the header's
// columnDefinitions, keeps each row's selection in three places in step (the mark in the
// grid, the row's isSelected in the header state and the mapped header fields) and offers a
// temporary visit row. Set-up and filling are in clsHeaderGrid.cpp, selection in
// GridSelection.cpp, the temporary visit row in TemporaryVisitRow.cpp, sorting and the
// column focus in GridNavigation.cpp, the control's events in GridEvents.cpp and the moves
// between editable cells in GridCellMoves.cpp.
#include "HeaderGridLinks.h"
#include "clsHeaderGridCol.h"

#include "dialogarea/grid/clsFlexGrid.h"
#include "dialogarea/header/HeaderFormLinks.h"
#include "platform/runtime/Collection.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace forms {
class Control;
class Grid;
}  // namespace forms

namespace headergrid {

class clsHeaderGrid : public header::HeaderGrid {
public:
    using Columns = rt::Collection<std::shared_ptr<clsHeaderGridCol>>;

    explicit clsHeaderGrid(GridArea& objArea);
    ~clsHeaderGrid() override;
    clsHeaderGrid(const clsHeaderGrid&) = delete;
    clsHeaderGrid& operator=(const clsHeaderGrid&) = delete;

    // ---- Set-up and filling (clsHeaderGrid.cpp)
    void SetParentInstance(GridForm* objForm) { m_parentInstance = objForm; }
    // Error 91 while no form is set.
    GridForm& ParentInstance() const;
    GridArea& Area() const { return m_area; }
    // The area's current header state; error 91 when there is none.
    clsHeaderState& currentState() const;
    // objHeader is the form's header element; the form's fields exist already.
    void Init(GridForm& objForm, const xml::Node& objHeader);
    void Populate(clsHeaderState& objHeaderState, bool bRecalculateConfirm, bool bApplyingSearch) override;
    void Reset() override;
    QString ExamType() override;
    QString SearchPrefillValue() override { return m_sSearchPrefillValue; }
    bool HasVisibleColumns() const override { return m_bHasVisibleColumns; }
    bool InSort() const { return m_bInSort; }
    void setInSort(bool bInSort) { m_bInSort = bInSort; }
    // Null while no column is shown.
    grid::clsFlexGrid* GridObject() const { return m_objGridObject.get(); }
    forms::Grid* GridControl() const { return m_objGridControl; }
    const Columns& HeaderGridColumns() const { return m_objHeaderGridColumns; }
    void TearDown();

    // ---- Selection (GridSelection.cpp)
    bool SelectionIsRequired() const override;
    bool SelectionIsRequiredForUpload() const override;
    QString RequiredSelectionDescription() override;
    bool IsMultiSelect() const { return m_bIsMultiSelect; }
    // Toggles the control's current row; bTemporaryVisitRow also empties the visit-ID field
    // and enables Confirm.
    void SelectCurrentRow(bool bTemporaryVisitRow = false);
    // Stores a grid row's selection in the header state only.
    void SelectRow(qint32 lRow, bool bSelect);

    // ---- Temporary visit row (TemporaryVisitRow.cpp)
    bool HasTempVisitRow() const override { return m_bHasTempVisitRow; }
    bool AddTemporaryVisitRow() const { return m_bAddTemporaryVisitRow; }
    xml::Node TemporaryVisitRow() override;
    bool TemporaryVisitRowSelected() override;
    void SelectTemporaryVisitRow() override;

    // ---- The control's events (GridEvents.cpp)
    void KeyDown(qint32& nKeyCode, qint32 nShift);
    void MouseDown();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void RowColChange();
    void KeyUp(qint32& nKeyCode, qint32 nShift);
    // The column at the control's current column.
    clsHeaderGridCol& CurrentHeaderGridCol() const;
    bool IsEditableColumn(qint32 lCol) const;
    // Opens the column's input control on the current cell with the cell's text and the key.
    void DisplayColumnInputControl(qint32 lCol, qint16 nKeyCode, qint16 nShift);
    // The column whose cell input control was shown last; null for none.
    clsHeaderGridCol* DisplayedInputCol() const { return m_objDisplayedInputCol; }

    // ---- Moves between editable cells (GridCellMoves.cpp)
    // From the cell (lCol, lRow) to the next editable cell to the right, row by row, or to
    // the left; without one the cell stays as it was.
    void GetNextEditableCellMovingRight(qint32& lCol, qint32& lRow) const;
    void GetNextEditableCellMovingLeft(qint32& lCol, qint32& lRow) const;
    void MoveRight();
    void MoveLeft();
    // Whether the current cell came from the right of where it was at the last handled move.
    bool MovedLeft() const;
    void MoveToEditableColumn();
    // Hides the shown input control once the current column is no longer the one it was.
    void CheckForVisibleInputControl(qint32 lCol);

    // ---- Sort and focus (GridNavigation.cpp)
    void SortByColumn(qint32 lColumn) override;
    void SetFocusOnColumn(qint32 lColumn) override;
    void SetFocus() override;
    // The grid column of an entry of the focus key map; past the last entry, the last one.
    qint32 GetVisibleGridColumnNumber(qint32 lIndex) const;
    // Ascending text sort of the rows by a grid column, the current cell on row 1.
    void SortGridOnColumn(qint32 lCol);
    // The key code of a digit; -1 for anything else.
    static qint16 ShortCutKey(qint16 nDigit);

private:
    // Set-up.
    void InitFlexGridCols(const xml::Node& objHeader);
    void InitHeaderGridCol(const xml::Node& objColumnNode, qint32 lColumnNumber);
    void SetColumnMapping(clsHeaderGridCol& objColumn, const xml::Node& objColumnNode);
    void AssociateContactSubtypeFields();
    void CreateEditableCellMap();
    void PositionGrid(GridForm& objForm);
    void InitFlexGridObject(const xml::Node& objHeader);
    void PopulateControl(clsHeaderState& objHeaderState);
    void ForgetReplacedRows();
    void MarkEditableColumns();
    void MarkEditableColumn(qint32 lColumn);
    void onLoadedSelectedRow(qint32 lRowNum);
    void InitColumnShortCuts();
    void BindControlEvents();
    void SetCellFocusColors(bool bHasFocus);
    void SetDefaultToolTip();
    // The current cell's help: its column's edit help, else the grid's default.
    void ShowCellHelp();
    void MoveToNextEditableCell(bool bLeft);

    // Selection.
    void RetrieveMultiSelectBehavior(const xml::Node& objHeader);
    void GetSelectionDescription();
    bool ToggleRow(qint32 lRow, bool& bTemporaryVisitRow);
    qint32 CurrentlySelectedRow();
    void ReflectSelectionsToMappedRegions(bool bSelected, bool bTemporaryVisitRow);
    void RecordColumnFieldsUpdate();
    void ClearPatientVisitID();
    void CheckForOverrides();
    // None when the state holds no search results.
    std::optional<xml::NodeList> selectedRows() const;
    // Error 91 while no column is shown.
    grid::clsFlexGrid& flex() const;

    // Temporary visit row.
    void CreateTemporaryVisitRow();
    void AddTemporaryFieldValuePair(xml::Node objRow, qint16 nFieldTypeID, qint16 nSubType, bool bHidden);
    qint32 CurrentTemporaryVisitRow() const;
    qint32 LastGridRow() const;

    GridArea& m_area;
    Columns m_objHeaderGridColumns;
    std::vector<clsHeaderGridCol*> m_colInputControlColumns;
    bool m_bUpdatingGrid = false;
    qint32 m_lPreviousCol = 0;
    std::vector<bool> m_abEditableCellMap;
    clsHeaderGridCol* m_objDisplayedInputCol = nullptr;
    clsHeaderGridCol* m_objExamTypeCol = nullptr;
    GridForm* m_parentInstance = nullptr;
    bool m_bLoadingFromState = false;
    bool m_bResetting = false;
    bool m_bInSort = false;
    bool m_bAddTemporaryVisitRow = false;
    bool m_bHasVisibleColumns = false;
    bool m_bIsMultiSelect = false;
    qint32 m_lFirstVisibleCol = -1;
    qint32 m_lFirstInvisibleCol = -1;
    bool m_bHeaderRowMouseDown = false;
    QString m_sSearchPrefillValue;
    qint32 m_lTempVisitRowData = 0;
    std::unique_ptr<clsXMLDocument> m_objTempVisitRowDocument;
    xml::Node m_objTempVisitRowNode;
    clsHeaderGridCol* m_objVisitIDColumn = nullptr;
    bool m_bHasTempVisitRow = false;
    bool m_bSelectionIsRequired = false;
    bool m_bOrderSelection = false;
    QString m_sRequiredSelectionDescription;
    QString m_strOrderDescription = QStringLiteral("Accession number");
    QString m_strVisitDescription = QStringLiteral("Visit code");
    std::vector<qint32> m_aiColumnFocusKeyMap;
    std::unique_ptr<grid::clsFlexGrid> m_objGridObject;
    com::Subscription m_loadedSelectedRow;
    QPointer<forms::Grid> m_objGridControl;
    std::vector<QMetaObject::Connection> m_controlEvents;
};

}  // namespace headergrid
