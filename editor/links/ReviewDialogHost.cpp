/*
 * Passes each call of the review dialog on to the editor object that can answer it and keeps no
 * copy of the values, so the dialog sees them as they are at the call. The loaded document is
 * looked up anew through the window each time. Without one, the focus request does nothing and the
 * plain document request gives null, while bookmarks and window measurements raise the
 * object-not-set error.
 */
#include "ReviewDialogHost.h"

#include "ContainerDialogLinks.h"
#include "StateMainLink.h"
#include "StateSessionSettings.h"
#include "addin/QuillonConnector.h"
#include "dialogarea/clsDialogController.h"
#include "dialogarea/modCaseHeader.h"
#include "editor/document/clsDocument.h"
#include "editor/mainwindow/frmContainer.h"
#include "editor/toolbar/EditorToolbar.h"
#include "editor/word/clsWordApp.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Error.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "state/core/clsStateMain.h"
#include "state/settings/clsConsoleSettings.h"

namespace editor {

namespace {
// Walks from the document to its word-processor object and on to the add-in's connector. A null at
// any of these steps ends in the same error, so callers use the result without a test. The
// reference carries no ownership; the callers below use it within one statement.
addin::QuillonConnector& connectorOf(clsDocument* document) {
    clsWordApp* wordApp = document ? document->WordAppObject() : nullptr;
    const auto connector = wordApp ? wordApp->Addin() : nullptr;
    if (!connector) rt::raise(rt::err::ObjectNotSet);
    return *connector;
}
}  // namespace

clsDocument* ContainerV10ReviewHost::document() const { return documentOf(m_container); }

// Gives a document that has a window, or raises. The measuring methods below can therefore follow
// ActiveWindow() without a test of their own.
std::shared_ptr<word::Document> ContainerV10ReviewHost::shownDocument() {
    auto doc = CurrentDoc();
    if (!doc || !doc->ActiveWindow()) rt::raise(rt::err::ObjectNotSet);
    return doc;
}

qint32 ContainerV10ReviewHost::PendingReasonInterface() { return m_settings.SessionSettings().PendingReasonInterface(); }
// This mode comes from the session settings, the one in StateWorkQueueMode from the state object.
// Neither is checked against the other here.
qint32 ContainerV10ReviewHost::WorkQueueMode() { return qint32(m_settings.SessionSettings().WorkQueueMode()); }
qint32 ContainerV10ReviewHost::StateWorkQueueMode() { return qint32(m_state.state().WorkQueueMode()); }
bool ContainerV10ReviewHost::EnabledForMTReview() {
    return loadedOption(m_state.state(), &QNMTState::clsSettings::EnabledForMTReview);
}
bool ContainerV10ReviewHost::CanViewOtherMTReviews() { return m_state.state().CanViewOtherMTReviews(); }
QString ContainerV10ReviewHost::CurrentlyEditedUtterance() { return m_state.state().CurrentlyEditedUtterance(); }
QString ContainerV10ReviewHost::CurrentDictationReviewerName() { return m_state.state().CurrentDictationReviewerName(); }
QString ContainerV10ReviewHost::TranscriptionistName() { return m_state.state().TranscriptionistName(); }
qint32 ContainerV10ReviewHost::CurrentDictationLineCount() { return m_state.state().CurrentDictationLineCount(); }
QString ContainerV10ReviewHost::CurrentDictationReviewScore() { return m_state.state().CurrentDictationReviewScore(); }
void ContainerV10ReviewHost::UpdatePendForPendingReasons(bool bPend) { m_state.state().UpdatePendForPendingReasons(bPend); }
void ContainerV10ReviewHost::UpdateIsVersionGraded(bool bGraded) { m_state.state().UpdateIsVersionGraded(bGraded); }

std::optional<qareview::ReviewRecord> ContainerV10ReviewHost::CurrentUtteranceInfo() {
    // A missing record gives an empty optional, not an error. The three values are passed by
    // position, so their order must match what ReviewRecord expects.
    const auto record = m_state.state().CurrentUtteranceObject();
    if (!record) return std::nullopt;
    return qareview::ReviewRecord{record->DocumentVersion(), record->DocumentUploadFullName(), record->HasMTReviewSGPermission()};
}

void ContainerV10ReviewHost::SetToolTip(const QString& sText) { m_window.SetToolTip(sText); }
void ContainerV10ReviewHost::SetSuppressAsynchFocusMessage(bool bSuppress) { m_window.SetSuppressAsynchFocusMessage(bSuppress); }
void ContainerV10ReviewHost::SetToolVisible(qint32 nTool, bool bVisible) { m_container.QNctrl1().SetToolVisible(nTool, bVisible); }
// Qt only schedules this repaint; it happens once control is back in the event loop, and several
// calls before that are merged into one.
void ContainerV10ReviewHost::RefreshContainer() { m_container.update(); }
void ContainerV10ReviewHost::Fire_CurrentDialogHeight(float fHeight, bool bSetFocus) {
    m_controller.Fire_CurrentDialogHeight(fHeight, bSetFocus);
}

std::shared_ptr<word::Document> ContainerV10ReviewHost::CurrentDoc() {
    clsDocument* current = document();
    return current ? current->CurrentDoc() : nullptr;
}
void ContainerV10ReviewHost::SetFramerFocus() {
    if (clsDocument* current = document()) current->SetFramerFocus();
}
void ContainerV10ReviewHost::SelectBookmark(QString& sName) { connectorOf(document()).SelectBookmark(sName); }
void ContainerV10ReviewHost::ToggleDisplayedBookmarks(QStringList& names, bool& bShow) {
    connectorOf(document()).ToggleDisplayedBookmarks(names, bShow);
}

bool ContainerV10ReviewHost::isShortCut(qint16 nKeyCode, qint16 nShift) { return modCaseHeader::isShortCut(nKeyCode, nShift); }
void ContainerV10ReviewHost::HandleShortCut(qint16 nKeyCode, qint16 nShift) { modCaseHeader::HandleShortCut(nKeyCode, nShift); }

bool ContainerV10ReviewHost::EnhancedInTextMTReviewInterface() {
    // Without console settings the enhanced interface counts as off.
    const auto console = m_state.state().AppConsoleSettings();
    return console && console->EnhancedInTextMTReviewInterface();
}

void ContainerV10ReviewHost::ShowDialog(qint32 eType, bool bEnabled, const QString& sFirstChar) {
    m_controller.ShowDialog(eType, bEnabled, sFirstChar);
}
QWidget& ContainerV10ReviewHost::HostForm() { return m_container; }
// Qt gives the width in pixels, and it goes out in twips of 1/1440 inch. At 96 pixels to the inch
// a pixel is 15 twips, so 800 pixels make 12000.
double ContainerV10ReviewHost::HostFormWidth() { return forms::toTwips(m_container.width()); }

void ContainerV10ReviewHost::SelectionRectangle(qint32& left, qint32& top, qint32& width, qint32& height) {
    const auto doc = shownDocument();
    doc->ActiveWindow()->GetPoint(left, top, width, height, doc->Application().Selection().Range());
}
// The cast drops any fraction: 431.75 would become 431.
qint32 ContainerV10ReviewHost::ActiveWindowHeight() { return qint32(shownDocument()->ActiveWindow()->Height()); }

}  // namespace editor
