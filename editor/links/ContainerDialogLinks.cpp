/*
 * Answers the dialog area's questions about the main window and the session by asking the
 * container, its document, the queue and the state object. The window class mostly passes calls
 * straight to the container, while the session class reaches further objects through it or through
 * the global queue. Those objects are looked up and cast on each call and never stored, so a
 * document that is replaced is picked up at once. Where the wanted object is absent or of another
 * class, queries give false, zero or an empty string and commands do nothing.
 */
#include "ContainerDialogLinks.h"

#include "DocumentObjectLink.h"
#include "QueueObjectLink.h"
#include "StateMainLink.h"
#include "addin/QuillonConnector.h"
#include "editor/framer/DSOFramer.h"
#include "editor/mainwindow/frmContainer.h"
#include "editor/session/modQuillonMT.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Twips.h"
#include "state/core/clsStateMain.h"

namespace editor {

// Null if the container holds no document object, or one that is not this link class. Callers test
// the result on each call, as a document can come and go while the window stays open.
clsDocument* documentOf(const frmContainer& container) {
    auto* link = dynamic_cast<DocumentObjectLink*>(container.DocumentObject());
    return link ? &link->document() : nullptr;
}

clsDocument* ContainerDialogWindow::document() const { return documentOf(m_container); }
bool ContainerDialogWindow::ContainerHasFocus() { return m_container.ContainerHasFocus(); }
void ContainerDialogWindow::ResetV9CCListDisplayed(bool b) { m_container.ResetV9CCListDisplayed(b); }
void ContainerDialogWindow::ResetAudioProgressDisplayed(bool b) { m_container.ResetAudioProgressDisplayed(b); }
void ContainerDialogWindow::ResetMTInstructionsCtlDisplayed(bool b) { m_container.ResetMTInstructionsCtlDisplayed(b); }
void ContainerDialogWindow::ResetMTInstructionsFrmDisplayed(bool b) { m_container.ResetMTInstructionsFrmDisplayed(b); }
void ContainerDialogWindow::ResetMTInstructionsIconDisplayed(bool b) { m_container.ResetMTInstructionsIconDisplayed(b); }
void ContainerDialogWindow::ResetMTInstructionsNewIconDisplayed(bool b) {
    m_container.ResetMTInstructionsNewIconDisplayed(b);
}
void ContainerDialogWindow::SetMTInstructionControlVisible(bool b) {
    b ? m_container.DisplayMTInstructionControl() : m_container.HideMTInstructionControl();
}
void ContainerDialogWindow::SetAudioProgressControlVisible(bool b) {
    if (!b) m_container.HideAudioProgressControl();
}
void ContainerDialogWindow::ShowSplitLabel(bool bShow, qint32 lSegment, qint32 lSegments) {
    m_container.ShowSplitLabel(bShow, lSegment, lSegments);
}
// The focus goes to the framer control that hosts the document, not to the window around it.
void ContainerDialogWindow::SetFocusOnDoc() { m_container.Framer().setFocus(); }
// Positions and sizes are given in twips, 1440 to the inch: at 96 dots per inch, 100 pixels are
// 1500 twips. In Qt, y counts from the window's frame while height leaves the frame out, so Top
// plus Height is not the exact lower edge.
float ContainerDialogWindow::Top() const { return float(forms::toTwips(m_container.y())); }
float ContainerDialogWindow::Height() const { return float(forms::toTwips(m_container.height())); }
bool ContainerDialogWindow::Visible() const { return m_container.isVisible(); }
void ContainerDialogWindow::Show() { m_container.show(); }
// The text is shown in status bar panel 1 and can be read back with StatusPanelText(1). Panels are
// counted from 1.
void ContainerDialogWindow::SetToolTip(const QString& sText) { m_container.StatusBar1().panels().Item(1).setText(sText); }
QString ContainerDialogWindow::StatusPanelText(qint32 nPanel) const {
    return m_container.StatusBar1().panels().Item(nPanel).Text();
}
void ContainerDialogWindow::SetInstructionStatus(const QString& sText) { m_container.InstructionStatus(sText); }
bool ContainerDialogWindow::HasInstructions() {
    clsDocument* current = document();
    // No document counts as no instructions.
    return current && current->HasInstructions();
}
void ContainerDialogWindow::StopProgressStatus(const QString& sStatus) { m_container.StopProgressStatus(sStatus); }
void ContainerDialogWindow::AlertAboutServerFieldUpdate(const QString& sText) {
    m_container.AlertAboutServerFieldUpdate(sText);
}
void ContainerDialogWindow::ReLoadMTInstructions() {
    if (clsDocument* current = document()) current->RefreshMTInstructions();
}

clsDocument* ContainerDialogSession::document() const { return documentOf(m_container); }
bool ContainerDialogSession::QuillonDocumentLoaded() const {
    clsDocument* current = document();
    // False both while there is no document object and while the existing one has nothing loaded,
    // so a caller cannot tell the two apart.
    return current && current->QuillonDocumentLoaded();
}
bool ContainerDialogSession::LoadingDocument() const {
    clsDocument* current = document();
    return current && current->LoadingDocument();
}
void ContainerDialogSession::SetQueueBusy(bool bBusy) {
    // The cast yields null for an empty queue pointer as well as for another queue class; the busy
    // state is then simply not recorded.
    if (auto* queue = dynamic_cast<QueueObjectLink*>(modQuillonMT::Queue().get())) queue->SetBusy(bBusy);
}
void ContainerDialogSession::UploadAndGetNext(bool bOverRideWarnings) {
    if (auto* queue = dynamic_cast<QueueObjectLink*>(modQuillonMT::Queue().get())) queue->UploadAndGetNext(bOverRideWarnings);
}
qint32 ContainerDialogSession::CurrentUtteranceID() {
    auto* state = dynamic_cast<StateMainLink*>(m_container.StateObject());
    // Zero stands for no state object, and toInt gives zero for an empty or non-numeric ID too. A
    // caller can therefore treat zero as no utterance.
    return state ? state->state().CurrentlyEditedUtterance().toInt() : 0;
}
// Both arguments are ignored: the document refreshes its instructions as a whole, whichever
// utterance or text was named.
void ContainerDialogSession::RecordMTInstructionChanges(qint32, const QString&) {
    if (clsDocument* current = document()) current->RefreshMTInstructions();
}
QString ContainerDialogSession::GetSelectedBookmarkName() {
    clsDocument* current = document();
    clsWordApp* wordApp = current ? current->WordAppObject() : nullptr;
    // Document, Word object and add-in must all be present. If one is missing, the name is empty,
    // as it would be if the add-in itself returned an empty name.
    return wordApp && wordApp->Addin() ? wordApp->Addin()->GetSelectedBookmarkName() : QString();
}

}  // namespace editor
