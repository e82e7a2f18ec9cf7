// The grid's edits of the header document: field values, check boxes, appended and
// removed rows.
#include "clsGrid.h"

#include "LibraryContext.h"

namespace hotzone {
namespace {

// Changes the grid's XML in place: cells are set through one flat list of field values, rows are
// added and removed as children of m_objGridRows. ApplyCheckBoxValue is a cell edit with a fixed
// column and leaves the range checks to ApplyFieldValue, while AppendRows ends by calling
// RefreshGridValues. Positions outside the data are logged and skipped; an index beyond 32 bits,
// or appending without a grid node, raises an error instead.
QString indexTail(qint32 columns, qint32 row, qint32 column) {
    return QString::number(columns) + QStringLiteral(". RowNumber = ") + QString::number(row) +
           QStringLiteral(". ColumnIndex = ") + QString::number(column);
}

}  // namespace

// Rows count from 1 and columns from 0: with 5 columns, row 3 and column 2 give 5 * 2 + 2 = 12.
// Only the final index is checked, so lColumnIndex must stay below the number of columns; column 7
// of row 1 would give index 7, a cell of row 2.
void clsGrid::ApplyFieldValue(qint32 lRow, qint32 lColumnIndex, const QString& sVal) {
    auto proc = procedure(QStringLiteral("clsGrid.ApplyFieldValue"));
    proc.inner([&] {
        proc.step();
        // Computed in 64 bits, so the product can't overflow before the check below: 100000
        // columns and row 50001 give 5000000000, which raises Overflow rather than wrapping to
        // some other cell.
        const qint64 wide = qint64(m_lNumGridColumns) * (qint64(lRow) - 1) + lColumnIndex;
        if (wide != qint64(qint32(wide))) rt::raise(rt::err::Overflow);
        const qint32 index = qint32(wide);
        // Row 0 ends up here for a column inside the grid: with 5 columns, column 2 gives -5 + 2 =
        // -3.
        if (index < 0) {
            logError(proc.source(), QStringLiteral("The calculated field value index was < 0. NumColumns = ") +
                                        indexTail(m_lNumGridColumns, lRow, lColumnIndex));
            return;
        }
        if (!m_objGridFieldValues) {
            logError(proc.source(), QStringLiteral("m_objGridFieldValues is uninitialized."));
            return;
        }
        // Valid indexes run from 0 to length - 1, so an index equal to the length is refused too.
        if (index >= m_objGridFieldValues->length()) {
            logError(proc.source(),
                     QStringLiteral("The calculated field value index was > than the number of field value. NumColumns = ") +
                         indexTail(m_lNumGridColumns, lRow, lColumnIndex));
            return;
        }
        m_objGridFieldValues->item(index).setText(sVal);
    });
}

void clsGrid::ApplyCheckBoxValue(qint32 lRow, bool bVal) {
    auto proc = procedure(QStringLiteral("clsGrid.ApplyCheckBoxValue"));
    proc.inner([&] {
        proc.step();
        // A negative column means the grid has no check box column; 0 is a valid one.
        if (m_lCheckBoxColumn < 0) {
            logError(proc.source(),
                     QStringLiteral("Trying to change a checkbox value when there is not checkbox column in the XML."));
            return;
        }
        ApplyFieldValue(lRow, m_lCheckBoxColumn, bVal ? QStringLiteral("true") : QStringLiteral("false"));
    });
}

void clsGrid::AppendRows(const xml::NodeList& objNodes) {
    auto proc = procedure(QStringLiteral("clsGrid.AppendRows"));
    proc.inner([&] {
        proc.step();
        // Logged but not fatal: the container is created and the append goes on.
        if (!m_objGridRows) {
            logError(proc.source(), QStringLiteral("No data in grid. m_objGridRows is nothing."));
            // The rows get a columnData element of their own, so the column definitions
            // never sit among the rows that removals walk.
            if (!m_objGridNode) rt::raise(rt::err::ObjectNotSet);
            xml::Node columnData = m_objGridNode.ownerDocument().createElement(QStringLiteral("columnData"));
            m_objGridNode.appendChild(columnData);
            m_objGridRows = columnData;
        }
        for (const xml::Node& node : objNodes) {
            proc.step();
            // A deep copy, because appendChild would move the node itself out of the tree it came
            // from.
            xml::Node copy = node.cloneNode(true);
            traceLine(proc.source(), QStringLiteral("NodeName: ") + copy.nodeName() + QStringLiteral(". ChildNodes = ") +
                                         QString::number(copy.childNodes().length()));
            m_objGridRows.appendChild(copy);
        }
        // Runs once after the last append, and also when objNodes is empty.
        RefreshGridValues();
    });
}

void clsGrid::RemoveAllRows() {
    auto proc = procedure(QStringLiteral("clsGrid.RemoveAllRows"));
    proc.inner([&] {
        proc.step();
        // Having no rows is no error here, so nothing is logged. Only the children go;
        // m_objGridRows stays set, and a later AppendRows fills the same element.
        if (!m_objGridRows) return;
        for (const xml::Node& child : m_objGridRows.childNodes()) m_objGridRows.removeChild(child);
    });
}

// Takes positions among the child nodes, counted from 0 and sorted upwards, unlike
// ApplyFieldValue, whose rows start at 1.
void clsGrid::RemoveSelectedRows(const QList<qint32>& larrRowNumbers) {
    auto proc = procedure(QStringLiteral("clsGrid.RemoveSelectedRows"));
    proc.inner([&] {
        proc.step();
        if (!m_objGridRows) {
            logError(proc.source(), QStringLiteral("No data to remove. m_objGridRows is uninitialized"));
            return;
        }
        // Must come before last() below, which needs a list with at least one element.
        if (larrRowNumbers.isEmpty()) {
            logError(proc.source(), QStringLiteral("Error ") + QString::number(rt::err::SubscriptOutOfRange) +
                                        QStringLiteral(" retrieving ubound(larrRowNumbers): \r\n") +
                                        rt::standardErrorText(rt::err::SubscriptOutOfRange));
            return;
        }
        // From the last number back, so each removal leaves the earlier positions alone.
        qint32 limit = larrRowNumbers.last() + 1;
        for (qsizetype i = larrRowNumbers.size() - 1; i >= 0; --i) {
            const qint32 number = larrRowNumbers.at(i);
            // Equal numbers are caught as well as unsorted ones: for 1, 3, 3, 5 the rows 5 and 3
            // go, the second 3 is skipped, then 1 goes. Without this, the repeated 3 would remove
            // the row that moved up into its place.
            if (number >= limit) {
                logError(proc.source(), QStringLiteral("The specified row numbers were not sorted. Skipping ") +
                                            QStringLiteral("the deletion of row ") + QString::number(number));
                continue;
            }
            // Lowered before the lookup, so a number that has no row still bounds the ones after
            // it.
            limit = number;
            const xml::Node child = m_objGridRows.childNodes().item(number);
            // A number past the last row costs only its own removal; the smaller ones are still
            // carried out.
            if (!child) {
                logError(proc.source(), QStringLiteral("Error ") + QString::number(rt::err::InvalidProcedureCall) +
                                            QStringLiteral(" removing childNode ") + QString::number(i) +
                                            QStringLiteral(": \r\n") +
                                            rt::standardErrorText(rt::err::InvalidProcedureCall));
                continue;
            }
            m_objGridRows.removeChild(child);
        }
    });
}

}  // namespace hotzone
