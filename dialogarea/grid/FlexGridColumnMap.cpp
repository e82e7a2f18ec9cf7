// The grid's columns from the server's columnDefinitions element and the map from a field
// type and copy-to sub-type to the grid column that shows it.
#include "clsFlexGrid.h"

#include "platform/runtime/Convert.h"
#include "shared/editorutil/TraceLevel.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace grid {

namespace {
// Any text other than "Y" or "y", an empty one included, counts as no.
bool isYes(const QString& text) { return text.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0; }

// What the definitions say of one column beyond its header and display width.
struct ColumnDefinition {
    // These defaults hold for elements the definition leaves out, so a column without isVisible is
    // shown.
    bool visible = true;
    bool hiddenWhenEmbedded = false;
    bool singleValue = false;
    bool date = false;
    qint32 fieldType = 0;
    qint32 subType = 0;
};

// Puts the header and display width straight into col and returns the rest. The child elements may
// come in any order, and unknown names are passed over. Once one dataTypeID has marked the column
// as a date, a later one does not undo it.
ColumnDefinition readColumn(const xml::Node& column, clsFlexGridCol& col) {
    ColumnDefinition def;
    for (const xml::Node& child : column.childNodes()) {
        const QString name = child.nodeName();
        const QString text = child.text();
        if (name == QLatin1String("label")) col.Header = text;
        else if (name == QLatin1String("fieldTypeID")) def.fieldType = rt::CLng(text);
        else if (name == QLatin1String("ccSubFieldType")) def.subType = rt::CLng(text);
        else if (name == QLatin1String("dataTypeID")) def.date = rt::CLng(text) == 3 || def.date;
        else if (name == QLatin1String("isVisible")) def.visible = isYes(text);
        else if (name == QLatin1String("hideInEmbeddedSearch")) def.hiddenWhenEmbedded = isYes(text);
        else if (name == QLatin1String("displayWidthChars")) col.MaxDisplayChars = rt::CLng(text);
        else if (name == QLatin1String("mustBeSingleValue")) def.singleValue = isYes(text);
    }
    return def;
}
}  // namespace

// Goes through the definitions twice: first for the largest field type and the multi-select
// setting, then to build the columns, their flags and the map entries in step with one column
// number.
void clsFlexGrid::CreateColumnMap(const xml::Node& objColumnDefinitions, bool bEmbeddedSearch) {
    Procedure proc(QStringLiteral("clsFlexGrid.CreateColumnMap"));
    proc.inner([&] {
        proc.step();
        // The level is tested first so that the XML is turned into text only when it will be
        // traced.
        if (editorutil::traceLevel() == 4)
            modAppTrace::GlobalTrace(proc.source(),
                                     QStringLiteral("Column Definitions = \r\n") + objColumnDefinitions.xml(),
                                     TRACE_LEVEL::tlHEAVYDEBUG);
        // From here on AddDataRows places values by field type and sub-type instead of by their
        // order.
        m_bHasColumnMap = true;
        qint16 largestFieldType = 0;
        for (const xml::Node& child : objColumnDefinitions.childNodes()) {
            proc.step();
            const QString name = child.nodeName();
            if (name == QLatin1String("column")) {
                for (const xml::Node& part : child.childNodes())
                    if (part.nodeName() == QLatin1String("fieldTypeID"))
                        largestFieldType = std::max(largestFieldType, rt::CInt(part.text()));
            } else if (name == QLatin1String("isSearchMultiSelect")) {
                // Read as the header grid reads it, so marks, header state and fields agree.
                m_bAllowMultiSelect = isYes(child.text());
            }
        }
        // Drops entries of earlier definitions, which would otherwise still send fields to old
        // column numbers.
        m_columnMap.clear();
        m_lColumnMapStride = largestFieldType;

        proc.step();
        m_colColumns = std::make_shared<clsFlexGridCols>();
        // Column 0 is made here and not read from the definitions; it holds the selection mark.
        auto selection = std::make_shared<clsFlexGridCol>();
        selection->MaxDisplayChars = 2;
        selection->DefaultWidth = 2;
        selection->Width = 2;
        selection->MaxChars = 2;
        m_colColumns->Add(selection, QString());

        // Numbering starts after the mark column, which also keeps 0 free to mean that a field has
        // no column.
        qint32 number = 1;
        for (const xml::Node& column : objColumnDefinitions.childNodes()) {
            if (column.nodeName() != QLatin1String("column")) continue;
            proc.step();
            auto col = std::make_shared<clsFlexGridCol>();
            const ColumnDefinition def = readColumn(column, *col);
            // A hidden column gets width 0 but keeps its number and its map entry. With the second
            // of three columns hidden, they are still 1, 2 and 3, and the hidden one's values are
            // loaded and can be read back.
            if ((bEmbeddedSearch && def.hiddenWhenEmbedded) || !def.visible) {
                col->Width = 0;
                col->DefaultWidth = 0;
                col->MaxDisplayChars = 0;
            }
            col->MustBeSingleCol = def.singleValue;
            // The flags are indexed by grid column, so column n needs n + 1 entries; entry 0, for
            // the mark column, is filled with false as the list grows. RowIsSelectable reads this
            // list, not the column object.
            if (qint32(m_abSingleValueCols.size()) < number + 1) m_abSingleValueCols.resize(size_t(number + 1), false);
            m_abSingleValueCols[size_t(number)] = def.singleValue;
            if (qint32(m_abDateCols.size()) < number + 1) m_abDateCols.resize(size_t(number + 1), false);
            m_abDateCols[size_t(number)] = def.date;
            col->IsDateColumn = def.date;
            SetValueToColumnMap(number, def.fieldType, def.subType);
            ++number;
            proc.step();
            m_colColumns->Add(col, col->Header);
        }
    });
}

void clsFlexGrid::SetValueToColumnMap(qint32 lColumnNumber, qint32 lFieldType, qint32 lSubType) {
    Procedure proc(QStringLiteral("clsFlexGrid.SetValueToColumnMap"));
    proc.inner([&] {
        // The map keeps a column in one byte. Without this check, 256 would be stored as 0 and
        // read as no column.
        if (lColumnNumber < 0 || lColumnNumber > 255) rt::raise(rt::err::Overflow);
        // A second column with the same type and sub-type replaces the first, so the field then
        // shows in the later one.
        m_columnMap.insert({lFieldType, lSubType}, quint8(lColumnNumber));
    });
}

// Both the type and the sub-type must match; there is no fallback to the type alone.
qint32 clsFlexGrid::ColumnFromValue(const clsValueToColumnIndex& item) const {
    return m_columnMap.value({item.Index1, item.SubType}, 0);
}

// A column outside the list is not a date, which also covers a grid whose columns were not built
// from definitions.
bool clsFlexGrid::ColumnIsDate(qint32 lCol) const {
    return lCol >= 0 && lCol < qint32(m_abDateCols.size()) && m_abDateCols[size_t(lCol)];
}

}  // namespace grid
