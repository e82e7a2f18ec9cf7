/*
 * Offers the rows of a search answer in a modal window and rebuilds the user's choice as one XML
 * element. Init sets up the grid's columns, LoadResults fills it, and Show blocks until the form's
 * selection event has built the result and hidden the window. Grid and row list are numbered
 * differently: data starts at grid row 1, so grid row r is list item r - 1. SearchResults belongs
 * to the latest load only when SelectedVisits is true, because LoadResults resets the flag but not
 * the old element.
 */
#include "clsSearchInstance.h"

#include "platform/runtime/Convert.h"
#include "shared/enums/HeaderFieldEnums.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace search {

namespace {
}

clsSearchInstance::clsSearchInstance(SearchHost& host) : m_host(host) {
    Procedure proc(QStringLiteral("clsSearchInstance.Class_Initialize"));
    proc.inner([&] {
        m_frmSearchResults = std::make_unique<frmSearchResults>(host);
        m_frmSearchResults->ResizeForm();
        m_resultSubscription =
            m_frmSearchResults->ResultIsSelected.subscribe([this] { m_frmSearchResults_ResultIsSelected(); });
    });
}

clsSearchInstance::~clsSearchInstance() {
    Procedure proc(QStringLiteral("clsSearchInstance.Class_Terminate"));
    proc.logged([&] {
        // The subscription goes before the form is unloaded, so that unloading cannot call back
        // into an object being destroyed.
        m_resultSubscription.reset();
        if (m_frmSearchResults) m_frmSearchResults->Unload();
    });
}

// Call this before LoadResults, which fills the same grid but sets up no columns.
void clsSearchInstance::Init(const xml::Node& objColumnDefinitions, bool bEmbeddedSearch) {
    Procedure proc(QStringLiteral("clsSearchInstance.Init"));
    proc.inner([&] {
        proc.step();
        grid::clsFlexGrid& flex = m_frmSearchResults->FlexGrid();
        flex.CreateColumnMap(objColumnDefinitions, bEmbeddedSearch);
        flex.Init(m_frmSearchResults->Grid(), nullptr, true);
    });
}

void clsSearchInstance::LoadResults(const xml::NodeList& objResultRows) {
    Procedure proc(QStringLiteral("clsSearchInstance.LoadResults"));
    proc.inner([&] {
        proc.step();
        m_bSelectedVisits = false;
        clsXMLDocument work;
        work.AddNode(QString(), QStringLiteral("InfoResponse"));
        xml::Node root = work.RetrieveNode(QStringLiteral("/InfoResponse"));
        for (xml::Node row : objResultRows) root.appendChild(row);
        // The window always opens with nothing chosen.
        for (const xml::Node& flag : root.selectNodes(QStringLiteral("resultRow/isSelected")))
            if (flag.text() == QLatin1String("Y")) xml::Node(flag).setText(QStringLiteral("N"));
        proc.step();
        // The row list was initialised from the old document, so it is released before that
        // document is replaced.
        m_rows.reset();
        m_rowsDocument = std::make_unique<clsXMLDocument>();
        // The collected rows are written out and parsed again into a document this object owns,
        // since the working document ends with this call while the rows are needed until a choice
        // is made.
        m_rowsDocument->LoadXMLFromMemory(work.sfnFormattedDocument());
        m_rows = std::make_unique<grid::clsXMLRows>();
        m_rows->setRowType(2);
        m_rows->Init(*m_rowsDocument, QStringLiteral("InfoResponse/resultRow"));
        proc.step();
        grid::clsFlexGrid& flex = m_frmSearchResults->FlexGrid();
        flex.Populate(*m_rows);
        flex.HighlightRow(1);
    });
}

void clsSearchInstance::Show() {
    Procedure proc(QStringLiteral("clsSearchInstance.Show"));
    proc.inner([&] {
        // Nothing can be chosen in this case, so SelectedVisits stays false after a fresh load.
        if (modAppTrace::MessageBoxesSuppressed()) return;
        m_host.ShowFormModally(*m_frmSearchResults);
    });
}

// Example with record numbers A, B, A in grid rows 1 to 3: choosing only row 3 gives first = 3,
// and the result holds row 3 marked "Y", then row 1 still marked "N". Choosing rows 2 and 3 gives
// first = 2 and number B; both are marked, but only row 2 goes into the result.
void clsSearchInstance::m_frmSearchResults_ResultIsSelected() {
    Procedure proc(QStringLiteral("clsSearchInstance.m_frmSearchResults_ResultIsSelected"));
    proc.logged([&] {
        proc.step();
        grid::clsFlexGrid& flex = m_frmSearchResults->FlexGrid();
        const qint32 rows = m_frmSearchResults->Grid().Rows();
        qint32 first = 0;
        QString firstMRN;
        for (qint32 r = 1; r < rows; ++r) {
            if (!flex.RowIsSelected(r, true)) continue;
            if (first == 0) {
                first = r;
                firstMRN = GetRowMRN(r - 1);
            }
            SetRowSelected(r - 1);
        }
        proc.step();
        clsXMLDocument result;
        result.AddNode(QString(), QStringLiteral("searchResults"));
        xml::Node searchResults = result.RetrieveNode(QStringLiteral("/searchResults"));
        const xml::NodeList& loaded = m_rows->RowNodes();
        xml::Node firstRow = loaded.item(first - 1);
        searchResults.appendChild(firstRow);
        // Skips the row already placed at the head, so it does not appear twice; the others follow
        // in their loaded order.
        for (qint32 r = 1; r < rows; ++r) {
            if (r == first || GetRowMRN(r - 1) != firstMRN) continue;
            xml::Node row = loaded.item(r - 1);
            searchResults.appendChild(row);
        }
        m_searchResults = searchResults;
        m_bSelectedVisits = true;
        // Hiding the form ends the modal wait in Show, so the result and the flag must be set by
        // now.
        m_frmSearchResults->hide();
    });
}

// Both parts of a pair are read before it is judged, so fieldTypeID and value may come in either
// order. A missing row or one without such a pair gives an empty string.
QString clsSearchInstance::GetRowMRN(qint32 index) const {
    Procedure proc(QStringLiteral("clsSearchInstance.GetRowMRN"));
    return proc.inner([&] {
        const xml::Node row = m_rows->RowNodes().item(index);
        if (row.isNull()) return QString();
        for (const xml::Node& pair : row.childNodes()) {
            if (pair.nodeName() != QLatin1String("fieldValuePair")) continue;
            bool isMRN = false;
            QString value;
            for (const xml::Node& part : pair.childNodes()) {
                if (part.nodeName() == QLatin1String("fieldTypeID")) isMRN = rt::CDbl(part.text()) == double(fieldtype::MRN);
                else if (part.nodeName() == QLatin1String("value")) value = part.text();
            }
            if (isMRN) return value;
        }
        return QString();
    });
}

// The mark is set on the loaded row itself, which the selection handler later moves into the
// result. A row without an isSelected element stays unmarked.
void clsSearchInstance::SetRowSelected(qint32 index) {
    Procedure proc(QStringLiteral("clsSearchInstance.SetRowSelected"));
    proc.inner([&] {
        xml::Node flag = m_rows->RowNodes().item(index).selectSingleNode(QStringLiteral("isSelected"));
        if (!flag.isNull()) flag.setText(QStringLiteral("Y"));
    });
}

}  // namespace search
