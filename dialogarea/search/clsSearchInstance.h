#pragma once
// clsSearchInstance: the rows of an online search answer offered for choice in the results
// window, and the choice handed back to the header as a `searchResults` element: the first
// chosen row (in the order the rows came) and every other row of the same medical record
// number, each marked "Y" when chosen and "N" otherwise.
#include "SearchLinks.h"
#include "frmSearchResults.h"

#include "dialogarea/grid/clsXMLRows.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <memory>

namespace search {

class clsSearchInstance {
public:
    explicit clsSearchInstance(SearchHost& host);
    ~clsSearchInstance();
    clsSearchInstance(const clsSearchInstance&) = delete;
    clsSearchInstance& operator=(const clsSearchInstance&) = delete;

    void Init(const xml::Node& objColumnDefinitions, bool bEmbeddedSearch);
    // The rows leave the caller's document.
    void LoadResults(const xml::NodeList& objResultRows);
    // Modal; returns at once while message boxes are suppressed.
    void Show();
    bool SelectedVisits() const { return m_bSelectedVisits; }
    xml::Node SearchResults() const { return m_searchResults; }
    frmSearchResults& Form() { return *m_frmSearchResults; }

private:
    void m_frmSearchResults_ResultIsSelected();
    QString GetRowMRN(qint32 index) const;
    void SetRowSelected(qint32 index);

    SearchHost& m_host;
    std::unique_ptr<frmSearchResults> m_frmSearchResults;
    com::Subscription m_resultSubscription;
    std::unique_ptr<clsXMLDocument> m_rowsDocument;
    std::unique_ptr<grid::clsXMLRows> m_rows;
    bool m_bSelectedVisits = false;
    xml::Node m_searchResults;
};

}  // namespace search
