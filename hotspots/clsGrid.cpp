// The grid's definition, its field values, its checked rows and the column queries.
#include "clsGrid.h"

#include "LibraryContext.h"
#include "clsHotSpots.h"
#include "modHotSpotUtils.h"

#include "platform/runtime/Convert.h"

namespace hotzone {
namespace {

// Definitions give widths in inches and columns store twips, so 1.5 becomes 2160.
constexpr double twipsPerInch = 1440;

bool isCheckBox(const clsGridColumn& column) { return column.GuiType() == HOTSPOT_GUI_TYPE::gtCheckBox; }

// Turns a failed conversion into an empty result, so that readColumn can choose between logging
// and a default. Errors of other kinds pass through.
std::optional<qint32> numberOrNone(const QString& text) {
    try {
        return rt::CLng(text);
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}

}  // namespace

// An absent element and an empty one both read as empty text, so callers can't tell them apart.
QString childText(const xml::Node& node, const QString& name) {
    const xml::Node child = node.selectSingleNode(name);
    return child ? child.text() : QString();
}

QString fieldText(const xml::Node& row, qint32 position) {
    const xml::Node field = row.childNodes().item(position);
    return field ? field.text() : QString();
}

// Reads the definitions before the data. Without definitions it logs and returns before
// m_bInitialized is set, so a new grid stays uninitialized and has no column collection.
void clsGrid::Init(qint32 eFieldType, const xml::Node& objGridNode) {
    auto proc = procedure(QStringLiteral("clsGrid.Init"));
    proc.inner([&] {
        m_eFieldType = eFieldType;
        m_objGridNode = objGridNode;
        proc.step();
        const xml::NodeList definitions = objGridNode.selectNodes(QStringLiteral("columnDefinitions/column"));
        if (definitions.length() == 0) {
            logError(proc.source(), QStringLiteral("No columndefinitions returned for grid. FieldType = ") +
                                        QString::number(eFieldType));
            return;
        }
        m_dTotalColumnWidth = 0;
        m_colGridColumns = std::make_shared<clsGridColumns>();
        // -1 means no check box column. Otherwise this is the position among all columns, hidden
        // ones included, because bfnCheckedRow uses it to index a row's fields.
        m_lCheckBoxColumn = -1;
        qint32 counter = 0;
        for (const xml::Node& definition : definitions) {
            proc.step();
            auto column = std::make_shared<clsGridColumn>();
            // A named variable is needed because Add trims the caption in place.
            QString caption = childText(definition, QStringLiteral("columnHeader"));
            // The column joins the collection before it is filled in, which works because both
            // sides share the same object. A repeated caption therefore fails before the rest of
            // that definition is read.
            m_colGridColumns->Add(column, caption);
            readColumn(*column, definition);
            // A later check-box column replaces an earlier one.
            if (isCheckBox(*column)) m_lCheckBoxColumn = counter;
            m_dTotalColumnWidth += column->Width();
            ++counter;
        }
        m_lNumGridColumns = counter;
        m_objGridRows = objGridNode.selectSingleNode(QStringLiteral("columnData"));
        RefreshGridValues();
        m_bInitialized = true;
    });
}

// Copies one definition into its column. A type or dataType that can't be read is logged and the
// column keeps its default. guiType, and the width of a visible column, are converted without that
// guard, so a failed conversion there ends Init.
void clsGrid::readColumn(clsGridColumn& column, const xml::Node& definition) const {
    const auto text = [&](const char* name) { return childText(definition, QString::fromLatin1(name)); };
    const QString source = QStringLiteral("clsGrid.Init");
    column.setEditable(modHotSpotUtils::bfnBoolFromYN(text("isEditable")));
    column.setXMLFieldName(text("xmlFieldName"));
    if (const auto type = numberOrNone(text("type")))
        column.setFieldNumber(*type);
    else
        logError(source, QStringLiteral("Column definition does not contain <type> node"));
    if (const auto dataType = numberOrNone(text("dataType")))
        column.setDataType(HOTSPOT_DATATYPE(*dataType));
    else
        logError(source, QStringLiteral("Column definition does not contain <dataType> node"));
    // Zero means no copy-list mapping, and FieldNumber then falls back to the column's own type.
    column.setccFieldMap(numberOrNone(text("ccFieldMap")).value_or(0));
    column.setccSubFieldType(SUBFIELDTYPE(numberOrNone(text("ccSubFieldType")).value_or(0)));
    column.setDateFormat(text("dateFormat"));
    column.setGuiType(HOTSPOT_GUI_TYPE(rt::CLng(text("guiType"))));
    column.setIsVisible(modHotSpotUtils::bfnBoolFromYN(text("isVisible")));
    // Visibility must be set before this line, which reads it back. A hidden column gets width 0
    // and its width text is not converted, so it adds nothing to the total.
    column.setWidth(column.IsVisible() ? rt::CDbl(text("width")) * twipsPerInch : 0);
    column.setParameterName(text("parameterName"));
}

// Collects the fieldValue elements of all rows into one flat list: three rows of four fields give
// twelve nodes. An empty grid is logged with severity 5 and is not a failure.
void clsGrid::RefreshGridValues() {
    auto proc = procedure(QStringLiteral("clsGrid.RefreshGridValues"));
    proc.inner([&] {
        proc.step();
        if (!m_objGridNode) rt::raise(rt::err::ObjectNotSet);
        m_objGridFieldValues = m_objGridNode.selectNodes(QStringLiteral("columnData/row/fieldValue"));
        if (m_objGridFieldValues->length() == 0)
            logError(proc.source(), QStringLiteral("No rows returned for grid. FieldType = ") + QString::number(m_eFieldType),
                     5);
    });
}

// Internal callers use this so that a grid without columns raises ObjectNotSet. GridColumns hands
// out the pointer itself, which may be null.
const clsGridColumns& clsGrid::columns() const {
    if (!m_colGridColumns) rt::raise(rt::err::ObjectNotSet);
    return *m_colGridColumns;
}

std::shared_ptr<clsGridColumns> clsGrid::GridColumns() const { return m_colGridColumns; }

xml::NodeList clsGrid::GridFieldValues() const {
    auto proc = procedure(QStringLiteral("clsGrid.GridFieldValues"));
    return proc.inner([&] {
        proc.step();
        if (!m_objGridFieldValues) rt::raise(rt::err::ObjectNotSet);
        return *m_objGridFieldValues;
    });
}

// The text is lowered but not trimmed, so "True" counts as checked and "true" with a blank beside
// it does not.
bool clsGrid::bfnCheckedRow(const xml::Node& row) const {
    if (m_lCheckBoxColumn < 0 || !row.hasChildNodes()) return false;
    return fieldText(row, m_lCheckBoxColumn).toLower() == QLatin1String("true");
}

xml::NodeList clsGrid::CheckedRows() const {
    auto proc = procedure(QStringLiteral("clsGrid.CheckedRows"));
    return proc.inner([&] {
        xml::Document scratch;
        xml::Node myRows = scratch.createElement(QStringLiteral("MyRows"));
        scratch.documentNode().appendChild(myRows);
        proc.step();
        if (m_objGridRows)
            for (const xml::Node& row : m_objGridRows.childNodes()) {
                if (row.nodeName() != QLatin1String("row") || !bfnCheckedRow(row)) continue;
                // Appending the row itself would move it out of the header document, so a deep
                // copy with its field values is added.
                xml::Node copy = row.cloneNode(true);
                myRows.appendChild(copy);
            }
        return myRows.childNodes();
    });
}

// Hidden columns are counted although check boxes are not. For check box, Name, a hidden column
// and Date, the position of Date is 2.
qint32 clsGrid::lfnColumnIndex(const QString& sColumnName) const {
    auto proc = procedure(QStringLiteral("clsGrid.lfnColumnIndex"));
    return proc.inner([&] {
        proc.step();
        qint32 position = 0;
        for (const auto& column : columns()) {
            if (isCheckBox(*column)) continue;
            if (column->Caption().compare(sColumnName, Qt::CaseInsensitive) == 0) return position;
            ++position;
        }
        return qint32(-1);
    });
}

// Uses the same test as FillTableHeader, so the result is the number of cells a table row needs.
qint32 clsGrid::NumVisibleColumns() const {
    auto proc = procedure(QStringLiteral("clsGrid.NumVisibleColumns"));
    return proc.inner([&] {
        proc.step();
        qint32 count = 0;
        for (const auto& column : columns())
            if (column->IsVisible() && !isCheckBox(*column)) ++count;
        return count;
    });
}

// Looks for a column that has a field number, carries the literal parameter name NULL and does not
// constrain choices. DetermineSelectionMode sets that last flag, so the answer can change once it
// has run.
bool clsGrid::ContainsUnboundUpdateableFields() const {
    for (const auto& column : columns())
        if (column->FieldNumber() != 0 && column->ParameterName() == QLatin1String("NULL") && !column->ConstrainsChoices())
            return true;
    return false;
}

// Combines one bit per recognised field: columns for fields 10 and 11 give 1 | 2 = 3. An
// uninitialized grid answers gcfNone before columns() could raise.
qint32 clsGrid::ConstraintFields() const {
    auto proc = procedure(QStringLiteral("clsGrid.ConstraintFields"));
    return proc.logged([&] {
        if (!m_bInitialized) return qint32(GridConstraintFields::gcfNone);
        proc.step();
        qint32 fields = 0;
        for (const auto& column : columns()) {
            switch (HOTSPOT_TYPE(column->FieldNumber())) {
            case HOTSPOT_TYPE::patientName: fields |= qint32(GridConstraintFields::gcfPatientName); break;
            case HOTSPOT_TYPE::MRN: fields |= qint32(GridConstraintFields::gcfMRN); break;
            case HOTSPOT_TYPE::visitCode: fields |= qint32(GridConstraintFields::gcfVisitCode); break;
            default: break;
            }
        }
        return fields;
    });
}

// Compares the header's hot spots with this grid's columns. A grid hot spot whose field is also a
// column here makes the grid multi-select. Any other hot spot with a visible column that is not a
// check box marks that column as constraining.
void clsGrid::DetermineSelectionMode(const clsHotSpots& colHotSpots) {
    auto proc = procedure(QStringLiteral("clsGrid.DetermineSelectionMode"));
    proc.inner([&] {
        // Storing false ends the undecided state, in which MultiSelect reports true.
        m_vMultiSelect = false;
        proc.step();
        for (const auto& hotSpot : colHotSpots) {
            const auto column = columns().RetrieveColumnByField(qint32(hotSpot->HotSpotType()));
            if (hotSpot->GuiType() == HOTSPOT_GUI_TYPE::gtGrid) {
                if (column) {
                    m_vMultiSelect = true;
                    // The first match settles the mode, so hot spots after it mark no columns,
                    // while marks already made remain.
                    return;
                }
            } else if (column && column->IsVisible() && !isCheckBox(*column)) {
                column->setConstrainsChoices(true);
            }
        }
    });
}

}  // namespace hotzone
