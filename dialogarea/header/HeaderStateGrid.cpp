// The header state's rows of visits and orders: cells found by the first row's column
// positions, overrides with their first value kept, selections, the saved first rows and
// the temporary visit row.
#include "clsHeaderState.h"

#include "HeaderNodes.h"

#include "shared/editorutil/TraceLevel.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using modXMLUtilities::ChildNodeValue;
using modXMLUtilities::SetChildNodeValue;
using trace::Procedure;

namespace {
// The visit code of the temporary visit row.
constexpr qint32 kVisitCode = 12;
bool heavyDebug() { return editorutil::traceLevel() == 4; }
}  // namespace

void clsHeaderState::CreateColumnMap() {
    Procedure proc(QStringLiteral("clsHeaderState.CreateColumnMap"));
    proc.topLevel([&] {
        proc.step();
        if (m_searchResults.isNull()) return;
        const xml::Node first = m_searchResults.selectSingleNode(QStringLiteral("resultRow"));
        if (first.isNull()) return;
        proc.step();
        MapFieldValuePairs(first.selectNodes(QStringLiteral("fieldValuePair")));
    });
}

void clsHeaderState::MapFieldValuePairs(const xml::NodeList& cells) {
    Procedure proc(QStringLiteral("clsHeaderState.MapFieldValuePairs"));
    proc.inner([&] {
        proc.step();
        m_columnMap = std::make_unique<rt::Collection<qint16>>();
        qint16 position = 0;
        for (const xml::Node& cell : cells) {
            const QString key = ColumnMapIndex(cell);
            GlobalTrace(proc.source(), QStringLiteral("Adding column %1. Index = ").arg(position) + key,
                        TRACE_LEVEL::tlHEAVYDEBUG);
            proc.step();
            m_columnMap->Add(position, key);
            ++position;
        }
    });
}

QString clsHeaderState::ColumnMapIndex(const xml::Node& cell) {
    Procedure proc(QStringLiteral("clsHeaderState.ColumnMapIndex"));
    return proc.inner([&] {
        proc.step();
        return ChildNodeValue(cell, QStringLiteral("fieldTypeID")) + QLatin1Char('_') + CCSubFieldType(cell);
    });
}

QString clsHeaderState::CCSubFieldType(const xml::Node& cell) {
    Procedure proc(QStringLiteral("clsHeaderState.CCSubFieldType"));
    return proc.logged([&] {
        proc.step();
        const QString subType = ChildNodeValue(cell, QStringLiteral("ccSubFieldType"));
        return subType.isEmpty() ? QStringLiteral("0") : subType;
    });
}

qint16 clsHeaderState::FieldValuePairColumn(qint32 lFieldTypeID, qint32 lSubType) {
    Procedure proc(QStringLiteral("clsHeaderState.FieldValuePairColumn"));
    return proc.inner([&] {
        proc.step();
        const QString key = QStringLiteral("%1_%2").arg(lFieldTypeID).arg(lSubType);
        if (heavyDebug()) GlobalTrace(proc.source(), QStringLiteral("Retrieving index: ") + key);
        if (!m_columnMap) rt::raise(rt::err::ObjectNotSet);
        return m_columnMap->Item(key);
    });
}

xml::NodeList clsHeaderState::GridRows() {
    Procedure proc(QStringLiteral("clsHeaderState.GridRows"));
    return proc.logged([&] {
        proc.step();
        if (m_searchResults.isNull()) rt::raise(rt::err::ObjectNotSet);
        return m_searchResults.selectNodes(QStringLiteral("resultRow"));
    });
}

xml::Node clsHeaderState::ResultRowNode(qint32 lRow) {
    Procedure proc(QStringLiteral("clsHeaderState.ResultRowNode"));
    return proc.inner([&] {
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral("Retrieving row %1").arg(lRow));
        if (m_searchResults.isNull()) return xml::Node();
        return m_searchResults.selectNodes(QStringLiteral("resultRow")).item(lRow - 1);
    });
}

xml::Node clsHeaderState::GridValueNode(const xml::Node& objRow, qint32 lFieldTypeID, qint32 lSubType) {
    Procedure proc(QStringLiteral("clsHeaderState.GridValueNode"));
    return proc.inner([&] {
        proc.step();
        if (objRow.isNull()) rt::raise(rt::err::ObjectNotSet);
        const qint16 column = FieldValuePairColumn(lFieldTypeID, lSubType);
        return objRow.selectNodes(QStringLiteral("fieldValuePair")).item(column);
    });
}

QString clsHeaderState::GridCellValue(qint32 lRow, qint32 lFieldTypeID, qint32 lSubType) {
    Procedure proc(QStringLiteral("clsHeaderState.GridCellValue"));
    return proc.logged([&] {
        proc.step();
        const xml::Node cell = GridValueNode(ResultRowNode(lRow), lFieldTypeID, lSubType);
        if (cell.isNull()) rt::raise(rt::err::ObjectNotSet);
        return ChildNodeValue(cell, QStringLiteral("value"));
    });
}

bool clsHeaderState::CellOverrideExists(const xml::Node& objCell) {
    Procedure proc(QStringLiteral("clsHeaderState.CellOverrideExists"));
    return proc.logged([&] {
        proc.step();
        if (objCell.isNull()) rt::raise(rt::err::ObjectNotSet);
        return !objCell.selectSingleNode(QStringLiteral("originalValue")).isNull();
    });
}

void clsHeaderState::UpdateGridValue(qint32 lRow, qint32 lFieldTypeID, qint32 lSubType, const QString& sValue) {
    Procedure proc(QStringLiteral("clsHeaderState.UpdateGridValue"));
    proc.inner([&] {
        proc.step();
        const xml::Node cell = GridValueNode(ResultRowNode(lRow), lFieldTypeID, lSubType);
        if (cell.isNull()) rt::raise(rt::err::ObjectNotSet);
        proc.step();
        if (cell.selectSingleNode(QStringLiteral("originalValue")).isNull())
            SetChildNodeValue(cell, QStringLiteral("originalValue"), ChildNodeValue(cell, QStringLiteral("value")));
        SetChildNodeValue(cell, QStringLiteral("value"), sValue);
    });
}

void clsHeaderState::SetGridCellValue(qint32 lRow, qint32 lFieldTypeID, qint32 lSubType, const QString& sValue) {
    Procedure proc(QStringLiteral("clsHeaderState.SetGridCellValue"));
    proc.logged([&] {
        proc.step();
        const xml::Node row = ResultRowNode(lRow);
        if (row.isNull()) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve row %1").arg(lRow), 2);
            return;
        }
        const xml::Node cell = GridValueNode(row, lFieldTypeID, lSubType);
        if (cell.isNull()) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Unable to retrieve cell for row %1, fieldTypID %2, ccSubFieldType %3")
                                             .arg(lRow).arg(lFieldTypeID).arg(lSubType),
                                         2);
            return;
        }
        SetChildNodeValue(cell, QStringLiteral("value"), sValue);
    });
}

void clsHeaderState::ResetSingleCell(qint32 lRow, qint32 lFieldTypeID, qint32 lSubType) {
    Procedure proc(QStringLiteral("clsHeaderState.ResetSingleCell"));
    proc.inner([&] {
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral("Resetting cell at row %1 (FieldTypeID: %2, CCSubFieldType: %3)")
                                       .arg(lRow).arg(lFieldTypeID).arg(lSubType));
        const xml::Node cell = GridValueNode(ResultRowNode(lRow), lFieldTypeID, lSubType);
        if (!cell.isNull()) ResetCellNode(cell);
    });
}

void clsHeaderState::ResetCellNode(const xml::Node& cell) {
    Procedure proc(QStringLiteral("clsHeaderState.ResetCellNode"));
    proc.topLevel([&] {
        proc.step();
        QString before;
        if (!modHeaderNodes::RestoreSaved(cell, QStringLiteral("originalValue"), QStringLiteral("value"), &before)) return;
        // Cell values are patient data: only the heavy-debug trace shows them.
        GlobalTrace(proc.source(),
                    QStringLiteral("Successfully reset node from ") + before + QStringLiteral(" to ") +
                        ChildNodeValue(cell, QStringLiteral("value")),
                    TRACE_LEVEL::tlHEAVYDEBUG);
    });
}

void clsHeaderState::AddEmptySearchResults() {
    Procedure proc(QStringLiteral("clsHeaderState.AddEmptySearchResults"));
    proc.logged([&] {
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        m_searchResults = m_doc.AppendChildFromParent(root(), QStringLiteral("searchResults"));
    });
}

void clsHeaderState::ApplyNewSearchResults(xml::Node objSearchResults) {
    Procedure proc(QStringLiteral("clsHeaderState.ApplyNewSearchResults"));
    proc.inner([&] {
        proc.step();
        xml::Node top = root();
        if (m_searchResults.isNull()) {
            GlobalTrace(proc.source(),
                        QStringLiteral("There were no search results originally.  Adding new searchResultsNode"));
            top.appendChild(objSearchResults);
        } else {
            GlobalTrace(proc.source(), QStringLiteral("Replacing existing searchResult with results returned by online search"));
            top.replaceChild(objSearchResults, m_searchResults);
        }
        proc.step();
        m_searchResults = m_doc.RetrieveNode(QStringLiteral("InfoResponse/searchResults"));
        SetAllRowSelectionsChanged();
        if (!m_columnMap) CreateColumnMap();
    });
}

void clsHeaderState::MarkRowIndices() {
    Procedure proc(QStringLiteral("clsHeaderState.MarkRowIndices"));
    proc.logged([&] {
        proc.step();
        if (m_searchResults.isNull()) rt::raise(rt::err::ObjectNotSet);
        qint32 number = 0;
        for (const xml::Node& row : GridRows()) SetChildNodeValue(row, QStringLiteral("rowIndex"), QString::number(++number));
    });
}

xml::NodeList clsHeaderState::SelectedRows() {
    Procedure proc(QStringLiteral("clsHeaderState.SelectedRows"));
    return proc.inner([&] {
        proc.step();
        if (m_searchResults.isNull()) return xml::NodeList();
        return m_searchResults.selectNodes(QStringLiteral("resultRow[isSelected='Y']"));
    });
}

void clsHeaderState::SaveOriginalGrid() {
    Procedure proc(QStringLiteral("clsHeaderState.SaveOriginalGrid"));
    proc.logged([&] {
        proc.step();
        if (!m_doc.RetrieveNode(QStringLiteral("InfoResponse/OriginalGrid")).isNull()) {
            GlobalTrace(proc.source(), QStringLiteral("We've already saved the original grid"));
            return;
        }
        xml::Node original = m_doc.AppendChildFromParent(root(), QStringLiteral("OriginalGrid"));
        proc.step();
        if (m_searchResults.isNull()) rt::raise(rt::err::ObjectNotSet);
        xml::Node copy = m_searchResults.cloneNode(true);
        original.appendChild(copy);
        proc.step();
        m_doc.QuickFlush();
    });
}

void clsHeaderState::RestoreOriginalGrid() {
    Procedure proc(QStringLiteral("clsHeaderState.RestoreOriginalGrid"));
    proc.inner([&] {
        proc.step();
        if (m_searchResults.isNull()) return;
        const xml::Node saved = m_doc.RetrieveNode(QStringLiteral("InfoResponse/OriginalGrid/searchResults"));
        if (!saved.isNull()) {
            xml::Node copy = saved.cloneNode(true);
            m_searchResults.parentNode().replaceChild(copy, m_searchResults);
        }
        m_searchResults = m_doc.RetrieveNode(QStringLiteral("InfoResponse/searchResults"));
    });
}

void clsHeaderState::SetRowSelected(qint32 lRow, bool bSelected) {
    Procedure proc(QStringLiteral("clsHeaderState.SetRowSelected"));
    proc.inner([&] {
        proc.step();
        const xml::Node row = GridRows().item(lRow - 1);
        if (row.isNull()) rt::raise(rt::err::ObjectNotSet);
        if (RowSelectionStatusChanged(row, bSelected))
            SetChildNodeValue(row, QStringLiteral("isSelected"), bSelected ? QStringLiteral("Y") : QStringLiteral("N"));
    });
}

bool clsHeaderState::RowSelectionStatusChanged(const xml::Node& row, bool bSelected) {
    Procedure proc(QStringLiteral("clsHeaderState.RowSelectionStatusChanged"));
    return proc.logged([&] {
        proc.step();
        const bool current = modXMLUtilities::BoolFromYNNode(row, QStringLiteral("isSelected"), false);
        if (current == bSelected) return false;
        const bool changed = modXMLUtilities::BoolFromYNNode(row, QStringLiteral("changed"), false);
        SetRowSelectionChanged(row, changed ? QStringLiteral("N") : QStringLiteral("Y"));
        return true;
    });
}

void clsHeaderState::SetRowSelectionChanged(const xml::Node& row, const QString& text) {
    Procedure proc(QStringLiteral("clsHeaderState.SetRowSelectionChanged"));
    proc.ignoring([&] { SetChildNodeValue(row, QStringLiteral("changed"), text); });
}

void clsHeaderState::SetAllRowSelectionsChanged() {
    Procedure proc(QStringLiteral("clsHeaderState.SetAllRowSelectionsChanged"));
    proc.logged([&] {
        proc.step();
        if (m_searchResults.isNull()) return;
        for (const xml::Node& row : m_searchResults.selectNodes(QStringLiteral("resultRow")))
            SetRowSelectionChanged(row, QStringLiteral("Y"));
    });
}

bool clsHeaderState::RowSelectionsHaveChanged() {
    Procedure proc(QStringLiteral("clsHeaderState.RowSelectionsHaveChanged"));
    return proc.logged([&] {
        proc.step();
        if (m_searchResults.isNull()) return false;
        return !m_searchResults.selectSingleNode(QStringLiteral("resultRow[changed='Y']")).isNull();
    });
}

bool clsHeaderState::TempVisitRowExists() {
    Procedure proc(QStringLiteral("clsHeaderState.TempVisitRowExists"));
    const bool exists = proc.logged([&] {
        proc.step();
        const xml::NodeList rows = m_doc.RetrieveNodeList(QStringLiteral("InfoResponse/searchResults/resultRow"));
        if (rows.length() == 0) return false;
        return GridCellValue(rows.length(), kVisitCode, 0) == QStringLiteral("T");
    });
    GlobalTrace(proc.source(), QStringLiteral("Returning ") + (exists ? QStringLiteral("True") : QStringLiteral("False")));
    return exists;
}

void clsHeaderState::AddTemporaryVisitRow(xml::Node objRow, bool bCheckForExisting) {
    Procedure proc(QStringLiteral("clsHeaderState.AddTemporaryVisitRow"));
    proc.logged([&] {
        proc.step();
        if (!m_searchResults.isNull()) {
            if (!bCheckForExisting) {
                m_searchResults.appendChild(objRow);
            } else if (!TempVisitRowExists()) {
                xml::Node copy = objRow.cloneNode(true);
                m_searchResults.appendChild(objRow);
                AddTempVisitNodeToOriginalGrid(copy);
            }
        }
        proc.step();
        if (!m_columnMap) CreateColumnMap();
    });
}

void clsHeaderState::AddTempVisitNodeToOriginalGrid(xml::Node row) {
    Procedure proc(QStringLiteral("clsHeaderState.AddTempVisitNodeToOriginalGrid"));
    proc.logged([&] {
        proc.step();
        xml::Node saved = m_doc.RetrieveNode(QStringLiteral("InfoResponse/OriginalGrid/searchResults"));
        if (!saved.isNull()) saved.appendChild(row);
    });
}
