/*
 * Passes the dialog area's calls on to the clsHeaderInstance given at construction and keeps no
 * state of its own, so an answer is the form's at the moment of the call. Two calls check a
 * pointer from the form before using it: a missing summary raises an error, while a missing grid
 * turns the focus request into nothing.
 */
#include "HeaderInstanceLink.h"

#include "clsHeaderInstance.h"
#include "dialogarea/qareview/clsHeaderSummary.h"
#include "platform/runtime/Error.h"

namespace header {

dialogarea::IDialogImpl& HeaderInstanceLink::Implementation() { return m_form.IDialogImpl(); }
void HeaderInstanceLink::Show(bool bEnabled) { m_form.Show(bEnabled); }
void HeaderInstanceLink::Hide() { m_form.Hide(); }
void HeaderInstanceLink::ShowSearch() { m_form.ShowSearch(); }
dialogarea::Region* HeaderInstanceLink::CCListRegion() { return m_form.CCListRegion(); }
bool HeaderInstanceLink::HeaderHasSummary() { return m_form.HeaderHasSummary(); }
void HeaderInstanceLink::ShowSummary() { m_form.ShowSummary(); }
dialogarea::IDialog& HeaderInstanceLink::HeaderSummary() {
    qareview::clsHeaderSummary* summary = m_form.HeaderSummary();
    // The interface returns a reference, which can't stand for a missing summary, so null has to
    // stop here before the dereference.
    if (!summary) rt::raise(rt::err::ObjectNotSet);
    return *summary;
}
bool HeaderInstanceLink::SetFocusOnGrid() { return m_form.SetFocusOnGrid(); }
void HeaderInstanceLink::FocusHeaderGrid() {
    // A form without a grid leaves the focus where it was and reports nothing; SetFocusOnGrid is
    // the call that returns an answer.
    if (HeaderGrid* grid = m_form.HeaderGridObject()) grid->SetFocus();
}
dialogarea::IInputControlImpl* HeaderInstanceLink::CurrentInputControl() { return m_form.CurrentInputControl(); }
bool HeaderInstanceLink::ResetEnabled() const { return m_form.ResetButtonEnabled(); }
void HeaderInstanceLink::setResetEnabled(bool bEnabled) { m_form.ResetEnabled(bEnabled); }
bool HeaderInstanceLink::ConfirmEnabled() const { return m_form.ConfirmEnabled(); }
void HeaderInstanceLink::setConfirmEnabled(bool bEnabled) { m_form.setConfirmEnabled(bEnabled); }
// The form returns the updated field's description, which is dropped here, so a caller can't tell
// an unknown field from an updated one.
void HeaderInstanceLink::UpdateRegion(const xml::Node& objFieldValuePair, bool bClearChanged) {
    m_form.UpdateRegion(objFieldValuePair, bClearChanged);
}
void HeaderInstanceLink::ShowSearchResultsDialog(const QString& sResults) { m_form.ShowSearchResultsDialog(sResults); }
void HeaderInstanceLink::SearchRefused() { m_form.SearchRefused(); }
void HeaderInstanceLink::setMTInstructionFieldChanged(bool bChanged) { m_form.setMTInstructionFieldChanged(bChanged); }
void HeaderInstanceLink::HandleShortCut(qint16 nKeyCode, qint16 nShift) { m_form.HandleShortCut(nKeyCode, nShift); }
qint32 HeaderInstanceLink::ShortCutID(qint16 nKeyCode, qint16 nShift) { return m_form.ShortCutID(nKeyCode, nShift); }
void HeaderInstanceLink::RecalculateConfirmState() { m_form.RecalculateConfirmState(); }

}  // namespace header
