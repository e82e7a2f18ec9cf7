/*
 * Forwards calls to two borrowed objects, the container and the document host, and keeps no state
 * of its own, so both must outlive it. Only the auto-save call does more than forward.
 */
#include "ContainerQueueHost.h"

#include "frmContainer.h"

#include "editor/session/EditorContext.h"
#include "editor/session/modAutoSave.h"
#include "editor/word/WordAppHost.h"
#include "shared/trace/Procedure.h"

namespace editor {

qint32 ContainerQueueHost::hWnd() const { return m_documentHost.hWnd(); }
qint32 ContainerQueueHost::CommandWindow() const { return qint32(m_container.CommandWindow()); }
bool ContainerQueueHost::Paused() const { return m_container.Paused(); }
void ContainerQueueHost::StartProgressStatus(const QString& text) { m_container.StartProgressStatus(text); }
void ContainerQueueHost::StopProgressStatus(const QString& text) { m_container.StopProgressStatus(text); }
void ContainerQueueHost::HideAlertAboutServerFieldUpdate() { m_container.HideAlertAboutServerFieldUpdate(); }
void ContainerQueueHost::SetFocusOnDoc() { m_documentHost.SetFocusOnDoc(); }
void ContainerQueueHost::SetInstructionStatus(const QString& text) { m_container.InstructionStatus(text); }

QString ContainerQueueHost::SaveAutoSaveCopy() {
    trace::Procedure proc(editorContext(), QStringLiteral("ContainerQueueHost.SaveAutoSaveCopy"));
    // The folder is returned only when SaveNow reports a full disk, so a non-empty result is
    // itself the signal of that failure; any other outcome gives an empty string.
    return proc.logged([] { return modAutoSave::SaveNow() == modAutoSave::SavedByHand::DiskFull ? modAutoSave::CopyFolder() : QString(); });
}

}  // namespace editor
