/*
 * Models the columns of a header grid as plain data plus an ordered collection. clsGrid::Init
 * creates each column, adds it under its caption and then fills it through the setters. Definition
 * order matters beyond display, because clsGrid uses a column's position to find its field in a
 * data row. The setters store what they are given, so conversions and checks belong to the caller.
 */
#pragma once
// clsGridColumn: one column of a header grid as its definition describes it, and
// clsGridColumns: the columns in definition order, keyed by trimmed caption (any case).
#include "HotSpotEnums.h"

#include "platform/runtime/Collection.h"

#include <QString>
#include <memory>

namespace hotzone {

class clsGridColumn {
public:
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& value) { m_caption = value; }
    const QString& ParameterName() const { return m_parameterName; }
    void setParameterName(const QString& value) { m_parameterName = value; }
    bool IsVisible() const { return m_isVisible; }
    void setIsVisible(bool value) { m_isVisible = value; }
    bool Editable() const { return m_editable; }
    void setEditable(bool value) { m_editable = value; }
    double Width() const { return m_width; }  // twips
    void setWidth(double value) { m_width = value; }
    HOTSPOT_GUI_TYPE GuiType() const { return m_guiType; }
    void setGuiType(HOTSPOT_GUI_TYPE value) { m_guiType = value; }
    // The copy-list field when the column maps to one, else its own field number.
    qint32 FieldNumber() const { return m_ccFieldMap != 0 ? m_ccFieldMap : m_fieldNumber; }
    // Sets only the column's own number. While a copy-list mapping is present, FieldNumber keeps
    // returning the mapped one: type 10 with ccFieldMap 50 reads as 50.
    void setFieldNumber(qint32 value) { m_fieldNumber = value; }
    bool ConstrainsChoices() const { return m_constrainsChoices; }
    // DetermineSelectionMode turns this on when a visible column matches a header field, and
    // ContainsUnboundUpdateableFields then passes over the column.
    void setConstrainsChoices(bool value) { m_constrainsChoices = value; }
    const QString& CurrentConstraintValue() const { return m_currentConstraintValue; }
    void setCurrentConstraintValue(const QString& value) { m_currentConstraintValue = value; }
    HOTSPOT_DATATYPE DataType() const { return m_dataType; }
    void setDataType(HOTSPOT_DATATYPE value) { m_dataType = value; }
    const QString& DateFormat() const { return m_dateFormat; }
    void setDateFormat(const QString& value) { m_dateFormat = value; }
    qint32 ccFieldMap() const { return m_ccFieldMap; }
    void setccFieldMap(qint32 value) { m_ccFieldMap = value; }
    SUBFIELDTYPE ccSubFieldType() const { return m_ccSubFieldType; }
    void setccSubFieldType(SUBFIELDTYPE value) { m_ccSubFieldType = value; }
    const QString& XMLFieldName() const { return m_xmlFieldName; }
    void setXMLFieldName(const QString& value) { m_xmlFieldName = value; }

private:
    QString m_caption, m_parameterName;
    bool m_isVisible = false, m_editable = false;
    double m_width = 0;
    // These defaults matter when a definition is incomplete: an unreadable type leaves field
    // number 0, which ContainsUnboundUpdateableFields skips.
    HOTSPOT_GUI_TYPE m_guiType = HOTSPOT_GUI_TYPE::gtLabel;
    qint32 m_fieldNumber = 0;
    bool m_constrainsChoices = false;
    QString m_currentConstraintValue;
    HOTSPOT_DATATYPE m_dataType = HOTSPOT_DATATYPE::hsdtString;
    QString m_dateFormat = QStringLiteral("MM/DD/YYYY");
    qint32 m_ccFieldMap = 0;
    SUBFIELDTYPE m_ccSubFieldType = SUBFIELDTYPE::noSubFieldType;
    QString m_xmlFieldName;
};

class clsGridColumns {
public:
    using ColumnPtr = std::shared_ptr<clsGridColumn>;

    // Trims the caller's caption in place; a caption used before (any case) fails with 457.
    ColumnPtr Add(const ColumnPtr& column, QString& caption);
    qint32 Count() const { return m_columns.Count(); }
    ColumnPtr Item(const rt::CollectionIndex& index) const;
    // Iteration lets clsGrid use range-for over the columns while it keeps its own position
    // counter.
    auto begin() const { return m_columns.begin(); }
    auto end() const { return m_columns.end(); }
    // The result can be null when no column carries the field, so callers test it before use.
    ColumnPtr RetrieveColumnByField(qint32 fieldNumber) const;

private:
    // Holds shared pointers, so changes made to a column after Add are seen through the
    // collection.
    rt::Collection<ColumnPtr> m_columns;
};

}  // namespace hotzone
