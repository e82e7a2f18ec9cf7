#pragma once
// clsHeaderGridCol: one column of a header form's visit and order grid. Its definition comes
// from a column node of the header's columnDefinitions; it feeds the header field of its
// field type (its mapped region) from the grid's selected rows. The definition is in
// clsHeaderGridCol.cpp, the mapped region's filling in GridColumnRegions.cpp, its cells' edits and
// overrides in GridCellEdits.cpp, its cells' input control and help texts in GridCellControls.cpp.
#include "dialogarea/header/HeaderFormLinks.h"
#include "dialogarea/header/clsFieldValStrings.h"
#include "dialogarea/header/clsMultiSelectFieldVal.h"
#include "platform/com/Events.h"
#include "platform/runtime/Collection.h"
#include "platform/xml/Dom.h"
#include "shared/enums/HeaderFieldEnums.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace inputcontrols {
class IInputControl;
class IInputControlImpl;
class InputRegion;
}  // namespace inputcontrols

namespace headergrid {

class clsHeaderGrid;
class GridForm;

// The field kinds as the grid's callers name them.
namespace gui = ::gui;

class clsHeaderGridCol {
public:
    using SubTypeCols = rt::Collection<clsHeaderGridCol*>;

    clsHeaderGridCol() = default;
    clsHeaderGridCol(const clsHeaderGridCol&) = delete;
    clsHeaderGridCol& operator=(const clsHeaderGridCol&) = delete;

    // ---- Definition
    // Raises the conversion error of a missing or non-numeric field, GUI, data or sub-field type.
    void Init(const xml::Node& objColumnNode, qint32 lColumnNumber);
    void SetParent(clsHeaderGrid* objGrid) { m_parentGrid = objGrid; }
    clsHeaderGrid* ParentGrid() const { return m_parentGrid; }
    // Error 91 without a grid.
    GridForm& ParentInstance() const;
    QString Label() const { return m_sLabel; }
    qint16 fieldTypeID() const { return m_iFieldTypeID; }
    qint32 GuiType() const { return m_eGuiType; }
    qint32 DataType() const { return m_eDataType; }
    qint32 CCSubFieldType() const { return m_eCCSubFieldType; }
    bool IsEditable() const { return m_bIsEditable; }
    bool IsVisible() const { return m_bIsVisible; }
    bool IsRowIdentifier() const { return m_bIsRowIdentifier; }
    bool HideInEmbeddedSearch() const { return m_bHideInEmbeddedSearch; }
    // Shown in the header form's grid: visible and not hidden in the embedded search.
    bool IsShown() const { return m_bIsVisible && !m_bHideInEmbeddedSearch; }
    qint32 GridColumnNumber() const { return m_lGridColumnNumber; }
    const std::shared_ptr<header::Region>& MappedRegion() const { return m_objMappedRegion; }
    void setMappedRegion(std::shared_ptr<header::Region> objRegion) { m_objMappedRegion = std::move(objRegion); }
    // The columns of the same contact field, keyed by their sub-field type.
    SubTypeCols& AssociatedSubTypeCols();
    bool IsContactColumn() const { return gui::holdsContacts(m_eGuiType); }
    bool IsEditableContactColumn() const { return IsContactColumn() && m_bIsEditable && m_bIsVisible; }
    // Visible, editable and mapped: the cell gets an input control.
    bool RequiresInputControl() const { return m_bIsVisible && m_bIsEditable && m_objMappedRegion != nullptr; }
    // The multi-selection value object of a value type; null when there is none.
    clsMultiSelectFieldVal* MultiSelectObject(qint32 lValueType);
    // Drops the grid link, the sub-type columns, the input control and the multi-selection
    // objects; keeps the mapped region and the definition.
    void TearDown();

    // ---- Mapped region (GridColumnRegions.cpp)
    // Recomputes the mapped field from the selected rows; none leaves it as it is. Errors
    // are reported in the shared box.
    void InitRegion(const std::optional<xml::NodeList>& selectedRows);
    // The column's distinct values in the current state's selected rows, joined.
    QString SelectedValuesForColumn(const QString& sDelimiter);

    // ---- Cell edits and overrides (GridCellEdits.cpp)
    // A new value from the cell's input control, for the current row.
    void CellValueChanged(const clsFieldValStrings& colTypedStrings);
    // lRow -1 for the current row, else a grid row.
    void UpdateGridCellValue(const QString& sValue, qint32 lRow);
    void ResetCurrentCell();
    void ClearCurrentCell();
    // Paints the selected rows' overrides and rewrites the cells that differ from the field.
    void CheckForCellOverrides(const xml::NodeList& selectedRows);

    // ---- Cell input control and help texts (GridCellControls.cpp)
    // Makes the control of the column's GUI type for its mapped field; an unknown GUI type is
    // reported and leaves the column without one.
    void AssignICE();
    // Takes the control's hub as the column's, required as the mapped field is for upload.
    void setInputControl(std::shared_ptr<inputcontrols::IInputControl> objControl);
    // Another sub-type column of the same contact field edits with that column's control:
    // the hub's events then belong to the column whose cell the control was shown for.
    void ShareInputControl(clsHeaderGridCol& objOwner);
    const std::shared_ptr<inputcontrols::IInputControl>& InputControl() const { return m_objInputControl; }
    // The column's hub; null before a control was assigned.
    inputcontrols::IInputControlImpl* ICE() const { return m_objInputControlImplementation.get(); }
    // Shows the control over the current cell, starting from its text and the key that
    // started the edit (shift state 1 Shift, 2 Ctrl, 4 Alt).
    void DisplayInputControl(const QString& sCellValue, qint16 nKeyCode, qint16 nShift);
    void HideInputControl();
    // Hides the control without handing its text to the current cell.
    void DiscardInputControl();
    // The status-bar help of this column's cell in a result row (1-based).
    void DisplayEditCellToolTip(qint32 lRow);

private:
    bool CurrentRowIsSelected() const;
    void CheckWhetherToDeSelectRow();
    void MarkCellAsOverride(qint32 lRow);
    bool CellValueDiffersFromMappedRegion(const xml::Node& objCell, const QString& sCompareValue) const;
    void paintCell(qint32 lRow, qint64 lColor);
    // The sub-types a reset or clear of this column's cell touches in its row.
    std::vector<qint32> RowCellSubTypes() const;
    // The current cell shows the header state's text of the result row.
    void ShowStoredCell(qint32 lResultRow);
    bool IsMultiValueRegion() const { return gui::guiTypeRow(m_eGuiType).multiValue || m_bIsRowIdentifier; }
    void CreateMultiSelectObjects();
    void InitSingleValueRegion(const xml::Node& objRow, const clsHeaderGridCol& objSource);
    void InitMultiSelectRegion(const xml::NodeList& selectedRows, const clsHeaderGridCol& objSource);
    QString SelectedValues(const clsHeaderGridCol& objSource, const xml::NodeList& rows, const QString& sDelimiter);
    clsHeaderState& currentState() const;
    // Cell input control.
    bool IsDateColumn() const { return gui::holdsDates(m_eGuiType); }
    inputcontrols::InputRegion& mappedInputRegion() const;
    void listenToHub();
    bool HandlesHubEvents() const;
    QString InitialDateValue(const QString& sCellValue, qint16 nKeyCode);
    void DisplayToolTip();
    void ShowContactDialog(qint32 eDialogType);

    bool m_bHideInEmbeddedSearch = false;
    QString m_sLabel;
    qint32 m_eGuiType = 0;
    qint32 m_eDataType = 0;
    qint16 m_iFieldTypeID = 0;
    bool m_bIsVisible = true;
    bool m_bIsEditable = true;
    std::shared_ptr<header::Region> m_objMappedRegion;
    qint32 m_eCCSubFieldType = 0;
    qint32 m_lGridColumnNumber = 0;
    clsHeaderGrid* m_parentGrid = nullptr;
    std::unique_ptr<SubTypeCols> m_colAssociatedSubTypeCols;
    bool m_bIsRowIdentifier = false;
    std::unique_ptr<rt::Collection<std::shared_ptr<clsMultiSelectFieldVal>>> m_colMultiSelectObjects;
    std::shared_ptr<inputcontrols::IInputControl> m_objInputControl;
    std::shared_ptr<inputcontrols::IInputControlImpl> m_objInputControlImplementation;
    std::vector<com::Subscription> m_hubSubscriptions;
    bool m_bOwnsInputControl = false;
    bool m_bSharedInputControl = false;
};

}  // namespace headergrid
