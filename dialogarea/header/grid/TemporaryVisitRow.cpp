// The temporary visit row: one result row built from the grid's own columns with "T" in its
// visit-code cells, handed out as copies that the header form puts last into the header
// state, and found again after a sort by its row data.
#include "clsHeaderGrid.h"

#include "platform/forms/Grid.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"

using modXMLUtilities::SetChildNodeValue;
using trace::Procedure;

namespace headergrid {

// Init calls this last because it walks the finished column collection. A hidden column with field
// type 7 and sub-type 0, for example, adds a pair with fieldTypeID 7, an empty value and
// hideInEmbeddedSearch "Y" (unless 7 is the visit code, whose value is "T").
void clsHeaderGrid::CreateTemporaryVisitRow() {
    Procedure proc(QStringLiteral("clsHeaderGrid.CreateTemporaryVisitRow"));
    proc.logged([&] {
        m_bHasTempVisitRow = true;
        proc.step();
        m_objTempVisitRowDocument = std::make_unique<clsXMLDocument>();
        m_objTempVisitRowDocument->LoadXMLFromMemory(QStringLiteral("<resultRow></resultRow>"));
        const xml::Node row = m_objTempVisitRowDocument->RetrieveNode(QStringLiteral("resultRow"));
        SetChildNodeValue(row, QStringLiteral("isSelected"), QStringLiteral("N"));
        proc.step();
        for (const auto& column : m_objHeaderGridColumns)
            AddTemporaryFieldValuePair(row, column->fieldTypeID(), qint16(column->CCSubFieldType()),
                                       column->HideInEmbeddedSearch());
        // The node belongs to the document held beside it, so the two are kept and released
        // together; TearDown clears the node first.
        m_objTempVisitRowNode = m_objTempVisitRowDocument->RetrieveNode(QStringLiteral("resultRow"));
    });
}

void clsHeaderGrid::AddTemporaryFieldValuePair(xml::Node objRow, qint16 nFieldTypeID, qint16 nSubType, bool bHidden) {
    Procedure proc(QStringLiteral("clsHeaderGrid.AddTemporaryFieldValuePair"));
    proc.logged([&] {
        proc.step();
        const xml::Node pair = m_objTempVisitRowDocument->AppendChildFromParent(objRow, QStringLiteral("fieldValuePair"));
        SetChildNodeValue(pair, QStringLiteral("fieldTypeID"), QString::number(nFieldTypeID));
        // A sub-type of zero or less leaves the element out altogether instead of writing a 0.
        if (nSubType > 0) SetChildNodeValue(pair, QStringLiteral("ccSubFieldType"), QString::number(nSubType));
        SetChildNodeValue(pair, QStringLiteral("value"),
                          nFieldTypeID == fieldtype::VISIT_CODE ? QStringLiteral("T") : QString());
        SetChildNodeValue(pair, QStringLiteral("hideInEmbeddedSearch"), bHidden ? QStringLiteral("Y") : QStringLiteral("N"));
    });
}

xml::Node clsHeaderGrid::TemporaryVisitRow() {
    Procedure proc(QStringLiteral("clsHeaderGrid.TemporaryVisitRow"));
    return proc.logged([&] {
        proc.step();
        // The deep clone keeps the template intact, whatever the receiver changes or wherever it
        // inserts the row. Null means that Init made no temporary row.
        return m_objTempVisitRowNode.isNull() ? xml::Node() : m_objTempVisitRowNode.cloneNode(true);
    });
}

qint32 clsHeaderGrid::LastGridRow() const {
    Procedure proc(QStringLiteral("clsHeaderGrid.LastGridRow"));
    return proc.logged([&] {
        proc.step();
        // Rows are counted from 0, so a grid with 6 rows gives 5. Without a control the result is
        // 0, which ends the search in CurrentTemporaryVisitRow before its first step.
        return m_objGridControl ? m_objGridControl->Rows() - 1 : 0;
    });
}

qint32 clsHeaderGrid::CurrentTemporaryVisitRow() const {
    Procedure proc(QStringLiteral("clsHeaderGrid.CurrentTemporaryVisitRow"));
    qint32 result = 0;
    proc.logged([&] {
        proc.step();
        if (!m_objGridControl) return;
        // Compares with the row number Populate noted when the temporary row was still last. If
        // that was 5 and a sort moved the row to 2, the row data 5 is found at row 2. Row 0 is not
        // searched, so a result of 0 means "not found". Counting down without stopping makes the
        // lowest matching row win.
        for (qint32 row = LastGridRow(); row >= 1; --row)
            if (m_objGridControl->RowData(row) == m_lTempVisitRowData) result = row;
    });
    return result;
}

bool clsHeaderGrid::TemporaryVisitRowSelected() {
    Procedure proc(QStringLiteral("clsHeaderGrid.TemporaryVisitRowSelected"));
    return proc.logged([&] {
        proc.step();
        // The grid object exists only when the header has visible columns; without it nothing can
        // be selected.
        if (!m_objGridObject) return false;
        return m_objGridObject->RowIsSelected(CurrentTemporaryVisitRow(), false);
    });
}

void clsHeaderGrid::SelectTemporaryVisitRow() {
    Procedure proc(QStringLiteral("clsHeaderGrid.SelectTemporaryVisitRow"));
    proc.logged([&] {
        proc.step();
        if (!m_bHasTempVisitRow || !m_objGridControl) return;
        const qint32 row = CurrentTemporaryVisitRow();
        if (row > 0) {
            // The row must be made current first, because SelectCurrentRow takes no row number.
            m_objGridControl->setRow(row);
            SelectCurrentRow(true);
        }
        proc.step();
        m_objGridControl->setTopRow(row);
    });
}

}  // namespace headergrid
