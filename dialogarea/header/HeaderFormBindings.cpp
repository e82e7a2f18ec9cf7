/*
 * Adapters that let the header form use the search dialogs through its own interfaces, each call
 * being handed on unchanged. SearchDialogBinding refers to a dialog owned elsewhere, which must
 * outlive it, while SearchResultsBinding creates and owns its search instance.
 */
#include "HeaderFormBindings.h"

#include "dialogarea/search/clsSearchCriteria.h"
#include "dialogarea/search/clsSearchInstance.h"

namespace header {

void SearchDialogBinding::Show(qint16 nSearchTypeID, qint16 nPrefillFieldTypeID, const QString& sPrefillValue,
                               bool bSelectText) {
    m_dialog.Show(nSearchTypeID, nPrefillFieldTypeID, sPrefillValue, bSelectText);
}
bool SearchDialogBinding::WaitingOnSearchResults() { return m_dialog.WaitingOnSearchResults(); }
void SearchDialogBinding::setWaitingOnSearchResults(bool bWaiting) { m_dialog.setWaitingOnSearchResults(bWaiting); }
void SearchDialogBinding::ToggleToHeader() { m_dialog.ToggleToHeader(); }
// The two confirm settings and the focus call go to the dialog's IDialogImpl object and not to the
// dialog itself.
void SearchDialogBinding::setWaitingForConfirm(bool bWaiting) { m_dialog.IDialogImpl().setWaitingForConfirm(bWaiting); }
void SearchDialogBinding::setWaitingForConfirmWarning(const QString& sWarning) {
    m_dialog.IDialogImpl().setWaitingForConfirmWarning(sWarning);
}
void SearchDialogBinding::Fire_SetFocus() { m_dialog.IDialogImpl().Fire_SetFocus(); }

SearchResultsBinding::SearchResultsBinding(search::SearchHost& host)
    : m_instance(std::make_unique<search::clsSearchInstance>(host)) {}
// Defined here because the unique_ptr needs the complete clsSearchInstance to delete it, and the
// header only declares that class.
SearchResultsBinding::~SearchResultsBinding() = default;
void SearchResultsBinding::Init(const xml::Node& objColumnDefinitions, bool bEmbeddedSearch) {
    m_instance->Init(objColumnDefinitions, bEmbeddedSearch);
}
void SearchResultsBinding::LoadResults(const xml::NodeList& objResultRows) { m_instance->LoadResults(objResultRows); }
void SearchResultsBinding::Show() { m_instance->Show(); }
bool SearchResultsBinding::SelectedVisits() const { return m_instance->SelectedVisits(); }
xml::Node SearchResultsBinding::SearchResults() const { return m_instance->SearchResults(); }

}  // namespace header
