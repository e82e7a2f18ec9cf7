#pragma once
// clsGrid: the model of one grid-type header field. It keeps references into the header
// document (the gridText element, its columnData element, every fieldValue), so each edit
// changes the header document and each query reads it afresh. Members keep the
// interface's order; a property's let is setX.
#include "HotSpotEnums.h"
#include "clsGridColumn.h"

#include "platform/xml/Dom.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace word {
class Table;
class Row;
}

namespace hotzone {

class clsHotSpots;

class clsGrid {
public:
    void Init(qint32 eFieldType, const xml::Node& objGridNode);
    // The checked rows as request 404's name and value pairs (GridSelection.cpp).
    bool bfnSelected404Parameters(QStringList& sParmNames, QStringList& sParmValues, qint32& lUBoundParmPairs);
    // Per field column its number and the checked rows' values, each encoded for a form
    // body and joined by "&value=".
    bool bfnSelected208Fields(QStringList& sFieldNums, QStringList& sFieldValues, qint32& lUboundFields);
    bool bfnUpdatableFields(QStringList& sFieldNums, QStringList& sFieldValues, QStringList& sFieldDescs,
                            qint32& lUboundFields);
    // The list-view position of a caption (check boxes not counted, case ignored); -1 when none.
    qint32 lfnColumnIndex(const QString& sColumnName) const;
    void AppendRows(const xml::NodeList& objNodes);
    void RefreshGridValues();
    void RemoveAllRows();
    // 0-based row positions in ascending order.
    void RemoveSelectedRows(const QList<qint32>& larrRowNumbers);
    void ApplyCheckBoxValue(qint32 lRow, bool bVal);
    void ApplyFieldValue(qint32 lRow, qint32 lColumnIndex, const QString& sVal);
    // Copies of the checked rows, in a document of their own.
    xml::NodeList CheckedRows() const;
    bool HasCheckBoxes() const { return m_lCheckBoxColumn >= 0; }
    qint32 NumVisibleColumns() const;
    std::shared_ptr<clsGridColumns> GridColumns() const;
    xml::NodeList GridFieldValues() const;
    QList<qint32> ColumnCharacteristics() const { return m_larrColumnCharacteristics; }
    double TotalColumnWidth() const { return m_dTotalColumnWidth; }
    bool Initialized() const { return m_bInitialized; }
    void setInitialized(bool bNewValue) { m_bInitialized = bNewValue; }
    qint32 NumGridColumns() const { return m_lNumGridColumns; }
    // Captions in the first row, then one checked row per row, in 8-point type (GridTable.cpp).
    void FillTable(word::Table& objTable);
    void DetermineSelectionMode(const clsHotSpots& colHotSpots);
    bool ContainsUnboundUpdateableFields() const;
    // True until DetermineSelectionMode has decided.
    bool MultiSelect() const { return m_vMultiSelect.value_or(true); }
    qint32 LvGridLinkIndex() const { return m_lLvGridLinkIndex; }
    void setLvGridLinkIndex(qint32 value) { m_lLvGridLinkIndex = value; }
    qint32 ConstraintFields() const;
    qint16 SelectionFrameIndex() const { return m_nSelectionFrameIndex; }
    void setSelectionFrameIndex(qint16 value) { m_nSelectionFrameIndex = value; }

private:
    const clsGridColumns& columns() const;
    bool bfnCheckedRow(const xml::Node& row) const;
    void readColumn(clsGridColumn& column, const xml::Node& definition) const;
    template <class Record, class Choose>
    std::optional<std::vector<Record>> chosenColumns(const QString& procedureName, Choose choose) const;
    std::optional<std::vector<udt404GridColumn>> udtarrfn404GridColumns() const;
    std::optional<std::vector<udt208GridColumn>> udtarrfn208UpdateColumns() const;
    std::optional<std::vector<udtUpdatableGridColumn>> udtarrfnUpdateColumns() const;
    void FillTableHeader(word::Row& row);
    void FillTableRow(word::Row& row, const xml::Node& checkedRow, qint32 rowNumber);

    qint32 m_eFieldType = 0;
    double m_dTotalColumnWidth = 0;
    std::optional<xml::NodeList> m_objGridFieldValues;
    xml::Node m_objGridRows;
    xml::Node m_objGridNode;
    std::shared_ptr<clsGridColumns> m_colGridColumns;
    bool m_bInitialized = false;
    QList<qint32> m_larrColumnCharacteristics;
    qint32 m_lCheckBoxColumn = 0;
    qint32 m_lNumGridColumns = 0;
    std::optional<bool> m_vMultiSelect;
    qint32 m_lLvGridLinkIndex = 0;
    qint16 m_nSelectionFrameIndex = -1;
};

// The text of a node's first child element of that name; "" when there is none.
QString childText(const xml::Node& node, const QString& name);
// The text of a row's field at a 0-based column position; "" when the row has no such field.
QString fieldText(const xml::Node& row, qint32 position);

}  // namespace hotzone
