#pragma once
// clsFlexGrid binds one flex grid on a form to XML rows: a fixed header row of wrapped
// titles, a fixed column 0 that carries the selection mark, widths from the hosting form's
// character metrics, cells wrapped to their column with rows that grow to fit, and the full
// text of every cell kept beside the control by the row's load number (RowData), so reading
// stays right after a sort. Owners call CreateColumnMap (or pass their own columns to Init),
// then Init, then Populate. Widths and heights are twips.
#include "clsFlexGridCols.h"
#include "clsXMLRows.h"

#include "platform/com/Events.h"
#include "platform/forms/Grid.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

namespace forms {
class Form;
}

namespace grid {

// The selection mark: character 252, drawn as a check in "Wingdings".
inline constexpr char16_t kSelectionMark = 252;

class clsFlexGrid {
public:
    clsFlexGrid() = default;
    ~clsFlexGrid();
    clsFlexGrid(const clsFlexGrid&) = delete;
    clsFlexGrid& operator=(const clsFlexGrid&) = delete;

    // Raised while rows load, for each row whose XML marks it selected; the grid row.
    com::Event<qint32&> LoadedSelectedRow;

    // ---- Set-up, headers and widths
    // columns null keeps the set CreateColumnMap built.
    void Init(forms::Grid& objGrid, std::shared_ptr<clsFlexGridCols> columns, bool bShowColumnNumbers);
    qint32 MaximumRowHeight() const;
    void SetRowHeight(qint32 lRow, qint32 lLines);

    // ---- Rows and cells
    void Populate(clsXMLRows& objRows, const QStringList* fixedValues = nullptr);
    // A date column's text comes back shortened (the seconds dropped).
    void SetGridCellValue(qint32 lRow, qint32 lCol, QString& sText);
    void SetGridCellValue(qint32 lRow, qint32 lCol, const QString& sText);
    // -1 for the row or column: RowSel or ColSel.
    QString GridCellValue(qint32 lRow = -1, qint32 lCol = -1, bool bStripColumnNumber = false) const;
    void SetRowBackgroundColor(qint32 lRow, qint64 lColor);
    void RemoveRow(qint32 lRow);

    // ---- Columns and column map
    // Builds the columns from a columnDefinitions element; bEmbeddedSearch for the grid on
    // the header form. The map is keyed by field type and sub-type; a pair no column
    // defines maps to column 0, which is never written.
    void CreateColumnMap(const xml::Node& objColumnDefinitions, bool bEmbeddedSearch);
    // Error 6 for a column number beyond 255.
    void SetValueToColumnMap(qint32 lColumnNumber, qint32 lFieldType, qint32 lSubType);
    qint32 ColumnFromValue(const clsValueToColumnIndex& item) const;
    qint32 ColumnMapStride() const { return m_lColumnMapStride; }
    const std::shared_ptr<clsFlexGridCols>& Columns() const { return m_colColumns; }

    // ---- Selection, sort and highlight
    // The refusal text, or the empty text.
    QString SelectRow(bool bSelect, qint32 lRow);
    // bUnsortedRow: lRow is a load number, else a grid row (-1 the current one).
    bool RowIsSelected(qint32 lRow, bool bUnsortedRow) const;
    // With both flags, lCol counts the visible data columns from 0 (the shortcuts).
    void SortByColumn(qint32 lCol, bool bIgnoreInvisibleColumns, bool bIgnoreFixedColumns);
    void HighlightRow(qint32 lRow);
    bool AllowMultiSelect() const;

private:
    forms::Grid& control() const;
    forms::Form* findGridForm() const;
    forms::Form& GridForm() const;
    bool ColumnIsDate(qint32 lCol) const;
    clsFlexGridCol& column(qint32 lCol) const;
    void resizeCellStore();
    qint32 cellIndex(qint32 lRow, qint32 lCol) const;

    void InitializeColumnHeaders();
    void WrapHeaderRow();
    void AlignText();
    void CalculateColumnWidths();
    float SumOfMaxWidths() const;
    float DefaultWidthOfColumn(clsFlexGridCol& col, const forms::Form& form) const;
    double pixelsToTwips(double pixels) const;

    void AddDataRows(clsXMLRows& objRows);
    qint32 addRow();
    void AddFixedColValues(const QStringList& values);
    void RemoveDataRows();
    qint32 wrapText(QString& sText, qint32 lCol, const forms::Form& form, QString& display) const;

    bool RowIsSelectable(qint32 lRow, QString& sRefusal) const;
    void NumberColumns();
    void CheckScrollBar();
    void ReWrapLastColumn();
    void onHeadingClick();

    QPointer<forms::Grid> m_objGrid;
    std::vector<QMetaObject::Connection> m_gridEvents;
    std::shared_ptr<clsFlexGridCols> m_colColumns;
    QHash<QPair<qint32, qint32>, quint8> m_columnMap;
    qint32 m_lColumnMapStride = 0;
    bool m_bHasColumnMap = false;
    std::vector<QString> m_asCellText;
    qint32 m_lLineHeight = 0;
    qint32 m_lMaxRowLines = 0;
    qint32 m_lMinColWidth = 0;
    std::vector<bool> m_abSingleValueCols;
    std::vector<bool> m_abDateCols;
    qint32 m_lDateColChars = 6;
    double m_dblDateColMinWidth = 0;
    bool m_bShowColumnNumbers = false;
    bool m_bAllowMultiSelect = false;
    bool m_bScrollBarShown = false;
    double m_dblBorderWidth = 0;
    double m_dblScrollReserve = 0;
    qint32 m_lSortColumn = -1;
    qint32 m_lSortOrder = -1;
};

}  // namespace grid
