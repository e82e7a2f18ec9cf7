#pragma once
// The header form's links bound to the editor's own classes: the online search dialog and
// the search-results dialog. They live apart from the header form because the search is
// built on the header library.
#include "HeaderFormLinks.h"

#include <memory>

namespace search {
class clsSearchCriteria;
class clsSearchInstance;
class SearchHost;
}  // namespace search

namespace header {

class SearchDialogBinding : public SearchDialog {
public:
    explicit SearchDialogBinding(search::clsSearchCriteria& dialog) : m_dialog(dialog) {}
    void Show(qint16 nSearchTypeID, qint16 nPrefillFieldTypeID, const QString& sPrefillValue, bool bSelectText) override;
    bool WaitingOnSearchResults() override;
    void setWaitingOnSearchResults(bool bWaiting) override;
    void ToggleToHeader() override;
    void setWaitingForConfirm(bool bWaiting) override;
    void setWaitingForConfirmWarning(const QString& sWarning) override;
    void Fire_SetFocus() override;

private:
    search::clsSearchCriteria& m_dialog;
};

class SearchResultsBinding : public SearchResultsDialog {
public:
    explicit SearchResultsBinding(search::SearchHost& host);
    ~SearchResultsBinding() override;
    void Init(const xml::Node& objColumnDefinitions, bool bEmbeddedSearch) override;
    void LoadResults(const xml::NodeList& objResultRows) override;
    void Show() override;
    bool SelectedVisits() const override;
    xml::Node SearchResults() const override;

private:
    std::unique_ptr<search::clsSearchInstance> m_instance;
};

}  // namespace header
