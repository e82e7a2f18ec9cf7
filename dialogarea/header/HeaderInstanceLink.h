/*
 * Adapts a clsHeaderInstance to the dialogarea::HeaderInstance interface, so code that holds the
 * interface can drive the form without knowing its class, which is only declared here. Calls go to
 * the one form bound at construction, and the link adds no state beyond that reference.
 */
#pragma once
// A header form (clsHeaderInstance) as the dialog area's manager and controller drive it.
#include "dialogarea/DialogLinks.h"

class clsHeaderInstance;

namespace header {

class HeaderInstanceLink : public dialogarea::HeaderInstance {
public:
    explicit HeaderInstanceLink(clsHeaderInstance& form) : m_form(form) {}

    dialogarea::IDialogImpl& Implementation() override;
    void Show(bool bEnabled) override;
    void Hide() override;
    void ShowSearch() override;
    dialogarea::Region* CCListRegion() override;
    bool HeaderHasSummary() override;
    void ShowSummary() override;
    // Error 91 for a form without summary.
    dialogarea::IDialog& HeaderSummary() override;
    bool SetFocusOnGrid() override;
    void FocusHeaderGrid() override;
    dialogarea::IInputControlImpl* CurrentInputControl() override;
    bool ResetEnabled() const override;
    void setResetEnabled(bool bEnabled) override;
    bool ConfirmEnabled() const override;
    void setConfirmEnabled(bool bEnabled) override;
    void UpdateRegion(const xml::Node& objFieldValuePair, bool bClearChanged) override;
    void ShowSearchResultsDialog(const QString& sResults) override;
    void SearchRefused() override;
    void setMTInstructionFieldChanged(bool bChanged) override;
    void HandleShortCut(qint16 nKeyCode, qint16 nShift) override;
    qint32 ShortCutID(qint16 nKeyCode, qint16 nShift) override;
    void RecalculateConfirmState() override;

private:
    // Not owned and can't be rebound: the form must outlive the link, since calls go through this
    // reference without a check.
    clsHeaderInstance& m_form;
};

}  // namespace header
