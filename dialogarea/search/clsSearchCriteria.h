#pragma once
// clsSearchCriteria: the header area's online search dialog (dialog type OnlineSearch). It
// opens the criteria control for the header's search type, prefilled from the field the
// user came from; posts the control's query to the state object (on the upload queue when
// the header was changed for this dictation); returns to the header form on Cancel; and
// passes the shared dialog requests (hide, focus, enable) on to the control.
#include "SearchLinks.h"
#include "ctlSearchCriteria.h"

#include "platform/forms/Control.h"

#include <memory>

namespace search {

class clsSearchCriteria : public dialogarea::IDialog {
public:
    // The control is made hidden on the container form, left and top 50 twips, as wide as
    // the screen less 100 (the container form of the header area must be set).
    clsSearchCriteria(QWidget& frmContainer, SearchState& state, SearchHeader& header, SearchHost& host,
                      std::unique_ptr<SearchDialogImpl> objIDialogImpl);
    ~clsSearchCriteria() override;

    void Show(qint16 nSearchTypeID, qint16 nPrefillFieldTypeID, const QString& sPrefillValue, bool bSelectText);
    void Hide();
    void ToggleToHeader();
    float Height() const;
    SearchDialogImpl& IDialogImpl() { return *m_objIDialogImpl; }
    dialogarea::IDialogImpl& Implementation() override { return *m_objIDialogImpl; }
    bool WaitingOnSearchResults();
    void setWaitingOnSearchResults(bool bWaiting);
    ctlSearchCriteria& Control() { return *m_objSearchCriteriaDialog; }

private:
    void m_objSearchCriteriaDialog_SearchParameters(QString& parameterString);
    void m_objSearchCriteriaDialog_Cancel();
    void m_objIDialogImpl_HideDialog();
    void m_objIDialogImpl_SetFocus();
    void m_objIDialogImpl_Enabled(bool bEnabled);
    void ResetIDialogImpl();

    SearchState& m_state;
    SearchHeader& m_header;
    SearchHost& m_host;
    ctlSearchCriteria* m_objSearchCriteriaDialog = nullptr;
    std::unique_ptr<forms::Control> m_objControlExtender;
    std::unique_ptr<SearchDialogImpl> m_objIDialogImpl;
    com::Subscription m_hideSubscription, m_focusSubscription, m_enabledSubscription;
};

}  // namespace search
