// A grid column's mapped field refilled from the selected rows: a single-value column takes
// the first selected row's cell, a contact column each of its sub-type columns' cells, and a
// contact-list or row-identifier column the distinct values of all selected rows.
#include "clsHeaderGridCol.h"

#include "clsHeaderGrid.h"

#include "dialogarea/header/clsHeaderState.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using modXMLUtilities::ChildNodeValue;
using trace::Procedure;

namespace headergrid {

namespace {
constexpr auto kHeavy = TRACE_LEVEL::tlHEAVYDEBUG;
}

// Raises when the column has no parent grid, so callers may use the reference without a check.
clsHeaderState& clsHeaderGridCol::currentState() const {
    if (!m_parentGrid) rt::raise(rt::err::ObjectNotSet);
    return m_parentGrid->currentState();
}

// Refills the mapped field from the selected rows. A missing list and an empty one differ: without
// a list the field keeps its value, while an empty list goes on and overwrites it, for a
// single-value column with an empty string.
void clsHeaderGridCol::InitRegion(const std::optional<xml::NodeList>& selectedRows) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.InitRegion"));
    proc.topLevel([&] {
        proc.step();
        if (!m_objMappedRegion) return;
        if (!selectedRows) {
            GlobalTrace(proc.source(), QStringLiteral("SelectedRows list is Nothing"));
            return;
        }
        GlobalTrace(proc.source(),
                    QStringLiteral("Updating column %1. FieldTypeID: %2, CCSubFieldType: %3")
                        .arg(m_lGridColumnNumber)
                        .arg(m_iFieldTypeID)
                        .arg(m_eCCSubFieldType),
                    kHeavy);
        proc.step();
        if (IsMultiValueRegion()) {
            // A row identifier collects its own cells. Any other multi-value column collects from
            // its associated sub-type columns, one UpdateValue per sub-type, all into this
            // column's one mapped region.
            if (m_bIsRowIdentifier) {
                InitMultiSelectRegion(*selectedRows, *this);
            } else {
                for (clsHeaderGridCol* source : AssociatedSubTypeCols()) InitMultiSelectRegion(*selectedRows, *source);
            }
            return;
        }
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral("Before getting first selected row"), kHeavy);
        // With no row selected a null node is passed on, which InitSingleValueRegion turns into an
        // empty value.
        const xml::Node first = selectedRows->length() > 0 ? selectedRows->item(0) : xml::Node();
        GlobalTrace(proc.source(), QStringLiteral("After getting first selected row"), kHeavy);
        if (m_eGuiType == gui::Contact) {
            for (clsHeaderGridCol* source : AssociatedSubTypeCols()) InitSingleValueRegion(first, *source);
        } else {
            InitSingleValueRegion(first, *this);
        }
    });
}

// Reads the cell by objSource's field type and sub-type but writes to this column's region, so a
// contact column can gather the cells of several source columns. The caller must have checked that
// m_objMappedRegion is set.
void clsHeaderGridCol::InitSingleValueRegion(const xml::Node& objRow, const clsHeaderGridCol& objSource) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.InitSingleValueRegion"));
    proc.inner([&] {
        GlobalTrace(proc.source(), QStringLiteral("Before FieldValueObject.InitValue"), kHeavy);
        proc.step();
        QString value;
        if (!objRow.isNull()) {
            // The index comes from the row's own rowIndex node and addresses the header state, not
            // a row of the grid control. Text that is no number gives 0.
            const qint32 row = ChildNodeValue(objRow, QStringLiteral("rowIndex")).toInt();
            value = currentState().GridCellValue(row, objSource.fieldTypeID(), objSource.CCSubFieldType());
        }
        proc.step();
        m_objMappedRegion->UpdateValue(value, FieldValueType(objSource.CCSubFieldType()));
        GlobalTrace(proc.source(), QStringLiteral("After FieldValueObject.InitValue"), kHeavy);
    });
}

// Joins the source column's values over all selected rows, one per line, into this column's
// region. The value is complete before UpdateValue is called, so a failure while collecting leaves
// the region as it was.
void clsHeaderGridCol::InitMultiSelectRegion(const xml::NodeList& selectedRows, const clsHeaderGridCol& objSource) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.InitMultiSelectRegion"));
    proc.topLevel([&] {
        GlobalTrace(proc.source(),
                    QStringLiteral("Initializing region for column %1: ").arg(objSource.GridColumnNumber()) +
                        objSource.Label(),
                    kHeavy);
        proc.step();
        const QString values = SelectedValues(objSource, selectedRows, QStringLiteral("\n"));
        proc.step();
        m_objMappedRegion->UpdateValue(values, FieldValueType(objSource.CCSubFieldType()));
    });
}

// Collects objSource's values in this column's multi-select object for the same sub-type. That
// object must exist already: InitMultiSelectRegion relies on it, while SelectedValuesForColumn
// creates the set when it is absent.
QString clsHeaderGridCol::SelectedValues(const clsHeaderGridCol& objSource, const xml::NodeList& rows,
                                         const QString& sDelimiter) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.SelectedValues"));
    return proc.inner([&] {
        GlobalTrace(proc.source(), QStringLiteral("Retrieving %1 object.").arg(objSource.CCSubFieldType()), kHeavy);
        proc.step();
        clsMultiSelectFieldVal* values = MultiSelectObject(objSource.CCSubFieldType());
        if (!values) rt::raise(rt::err::SubscriptOutOfRange);
        // The object outlives the call, so values of an earlier selection would otherwise mix with
        // the new ones.
        values->Clear();
        proc.step();
        clsHeaderState& state = currentState();
        for (const xml::Node& row : rows) {
            const xml::Node cell = state.GridValueNode(row, objSource.fieldTypeID(), objSource.CCSubFieldType());
            // One selected row without this cell ends the whole collection; no partial list is
            // returned.
            if (cell.isNull()) rt::raise(rt::err::ObjectNotSet);
            values->AddValue(ChildNodeValue(cell, QStringLiteral("value")));
        }
        return values->FormattedCurrentValue(sDelimiter);
    });
}

// Gives the selected rows' values for this column without touching its mapped region. Multi-select
// objects that already exist are used and kept; ones made here are temporary.
QString clsHeaderGridCol::SelectedValuesForColumn(const QString& sDelimiter) {
    Procedure proc(QStringLiteral("clsHeaderGridCol.SelectedValuesForColumn"));
    return proc.logged([&] {
        proc.step();
        // Must be read before the objects are created, since afterwards the pointer can no longer
        // tell whether this call made them.
        const bool made = !m_colMultiSelectObjects;
        if (made) CreateMultiSelectObjects();
        // The objects made for this call go however it ends.
        struct Drop {
            std::unique_ptr<rt::Collection<std::shared_ptr<clsMultiSelectFieldVal>>>& objects;
            bool made;
            ~Drop() {
                if (made) objects.reset();
            }
        } drop{m_colMultiSelectObjects, made};
        proc.step();
        // The returned string is built before drop is destroyed, so the objects are still there
        // while the values are formatted.
        return SelectedValues(*this, currentState().SelectedRows(), sDelimiter);
    });
}

}  // namespace headergrid
