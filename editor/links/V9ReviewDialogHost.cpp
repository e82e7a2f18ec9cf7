/*
 * Passes the review dialog's questions and actions on to the objects that own the answers, and
 * keeps nothing but references to them. Dictation data comes from the state object, the queue mode
 * from the session settings, and the document from whatever the container holds at that moment.
 * The container, state link, controller and settings holder must therefore outlive this host.
 * Where no record or document is loaded, the reads that need one give an empty string or null.
 */
#include "V9ReviewDialogHost.h"

#include "ContainerDialogLinks.h"
#include "StateMainLink.h"
#include "dialogarea/SessionSettingsHolder.h"
#include "dialogarea/clsDialogController.h"
#include "editor/document/clsDocument.h"
#include "editor/mainwindow/frmContainer.h"
#include "dialogarea/qareview/V9ReviewParts.h"
#include "editor/toolbar/EditorToolbar.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "state/core/clsStateMain.h"

namespace editor {

bool ContainerV9ReviewHost::HasCurrentUtteranceObject() { return m_state.state().CurrentUtteranceObject() != nullptr; }
QString ContainerV9ReviewHost::CurrentlyEditedUtterance() { return m_state.state().CurrentlyEditedUtterance(); }
qint32 ContainerV9ReviewHost::CurrentDictationLineCount() { return m_state.state().CurrentDictationLineCount(); }
qint16 ContainerV9ReviewHost::CurrentDictationDocVersions() { return m_state.state().CurrentDictationDocVersions(); }
QString ContainerV9ReviewHost::Transcriptionist() { return m_state.state().Transcriptionist(); }
QString ContainerV9ReviewHost::CurrentDocumentVersion() {
    // The record is fetched once, so the object tested is the object read.
    const auto record = m_state.state().CurrentUtteranceObject();
    return record ? record->DocumentVersion() : QString();
}
QString ContainerV9ReviewHost::CurrentDictationReviewScore() { return m_state.state().CurrentDictationReviewScore(); }

::WorkQueueModeType ContainerV9ReviewHost::WorkQueueMode() { return ::WorkQueueModeType(m_settings.SessionSettings().WorkQueueMode()); }

// Null both when the container has no document object and when that object has no open document,
// so callers test the result once.
std::shared_ptr<word::Document> ContainerV9ReviewHost::CurrentDoc() {
    clsDocument* current = documentOf(m_container);
    return current ? current->CurrentDoc() : nullptr;
}
void ContainerV9ReviewHost::SetFramerFocus() {
    // Without a document object the focus stays where it is.
    if (clsDocument* current = documentOf(m_container)) current->SetFramerFocus();
}

QString ContainerV9ReviewHost::CurrentTranscriptionistName() {
    const auto record = m_state.state().CurrentUtteranceObject();
    return record ? record->transcriptionistName() : QString();
}

void ContainerV9ReviewHost::SetToolVisible(qint32 nTool, bool bVisible) { m_container.QNctrl1().SetToolVisible(nTool, bVisible); }
void ContainerV9ReviewHost::ShowDialog(qint32 eType, bool bEnabled, const QString& sFirstChar) {
    m_controller.ShowDialog(eType, bEnabled, sFirstChar);
}

// The namespace qualifier matters here and in NewSmartCombobox: the bare name would find this
// member first, and the call would not reach the free function.
std::unique_ptr<qareview::V9GradeGrid> ContainerV9ReviewHost::NewHeaderCtl(QWidget* parent) { return qareview::NewHeaderCtl(parent); }
std::unique_ptr<qareview::CriteriaPicker> ContainerV9ReviewHost::NewSmartCombobox() { return qareview::NewSmartCombobox(); }

}  // namespace editor
