/*
 * Forwards the calls of the document object and the work flow to the current dialog area, or gives
 * a fixed answer when there is none. The document's calls need only a target. The work flow's
 * calls go through queue(), which also needs the target's Init to have run. The target is looked
 * up on each call, so callers can keep the forwarder while dialog areas come and go.
 */
#include "DialogAreaForwarder.h"

#include "DialogAreaLink.h"
#include "editor/workflow/QueueTrace.h"
#include "shared/trace/modAppTrace.h"

namespace editor {

// Null in two cases: no target, or a target whose WorkFlowDialogs are not made yet, as between its
// constructor and the end of its Init.
QueueDialogs* DialogAreaForwarder::queue() const { return m_target ? m_target->WorkFlowDialogs() : nullptr; }
// Tests queue() and not just the target: Init makes the header area before the work-flow side, so
// this keeps a half-built area out of reach.
HeaderAreaSession* DialogAreaForwarder::headerArea() const { return queue() ? m_target->HeaderArea() : nullptr; }

void DialogAreaForwarder::InitV10ReviewDisplay() {
    if (m_target) m_target->InitV10ReviewDisplay();
}
void DialogAreaForwarder::InitV9ReviewDisplay() {
    if (m_target) m_target->InitV9ReviewDisplay();
}
void DialogAreaForwarder::ShowDialog(qint32 dialogType, bool enabled, const QString& firstCharacter) {
    if (m_target) m_target->ShowDialog(dialogType, enabled, firstCharacter);
}
void DialogAreaForwarder::HideDuringLoad() {
    if (m_target) m_target->HideDuringLoad();
}
void DialogAreaForwarder::ResetAfterLoad() {
    if (m_target) m_target->ResetAfterLoad();
}
qint32 DialogAreaForwarder::GetCurrentDialogHeight() { return m_target ? m_target->GetCurrentDialogHeight() : 0; }
void DialogAreaForwarder::LoadPendingReasonXML(bool bIsNewlySplit) {
    if (m_target) m_target->LoadPendingReasonXML(bIsNewlySplit);
}
void DialogAreaForwarder::LoadMTReviewXML() {
    if (m_target) m_target->LoadMTReviewXML();
}
void DialogAreaForwarder::LoadQAReviewXML() {
    if (m_target) m_target->LoadQAReviewXML();
}
void DialogAreaForwarder::SavePendingReasonXML() {
    if (m_target) m_target->SavePendingReasonXML();
}
void DialogAreaForwarder::SaveMTReviewXML() {
    if (m_target) m_target->SaveMTReviewXML();
}
void DialogAreaForwarder::SaveQAReviewXML() {
    if (m_target) m_target->SaveQAReviewXML();
}

void DialogAreaForwarder::SetCheckingUploadStatus(bool value) {
    if (QueueDialogs* dialogs = queue()) dialogs->SetCheckingUploadStatus(value);
}
bool DialogAreaForwarder::AskWhetherToUpload() const {
    QueueDialogs* dialogs = queue();
    // The local flag answers only while there is no work-flow side. It is not copied across: a
    // true stored here before Init is not handed to the dialogs, which then answer with their own
    // value.
    return dialogs ? dialogs->AskWhetherToUpload() : m_askWhetherToUpload;
}
void DialogAreaForwarder::SetAskWhetherToUpload(bool value) {
    if (QueueDialogs* dialogs = queue()) dialogs->SetAskWhetherToUpload(value);
    else m_askWhetherToUpload = value;
}
bool DialogAreaForwarder::AskWhetherToConfirm() const {
    QueueDialogs* dialogs = queue();
    return dialogs ? dialogs->AskWhetherToConfirm() : m_askWhetherToConfirm;
}
void DialogAreaForwarder::SetAskWhetherToConfirm(bool value) {
    if (QueueDialogs* dialogs = queue()) dialogs->SetAskWhetherToConfirm(value);
    else m_askWhetherToConfirm = value;
}
bool DialogAreaForwarder::WaitingForConfirm() {
    QueueDialogs* dialogs = queue();
    return dialogs && dialogs->WaitingForConfirm();
}
qint32 DialogAreaForwarder::ShowWaitingForConfirmWarning(const QString& sAction) {
    if (QueueDialogs* dialogs = queue()) return dialogs->ShowWaitingForConfirmWarning(sAction);
    // Message-box flag that makes the second button, here No, the default.
    constexpr qint32 kDefaultButton2 = 256;
    // The action completes the sentence: "with the upload" gives "The header has not been
    // confirmed. Continue with the upload".
    return modAppTrace::MsgBox(QStringLiteral("The header has not been confirmed. Continue ") + sAction,
                               kSystemModal | kYesNo | kDefaultButton2, kQueueTitle, 3);
}
qint32 DialogAreaForwarder::CurrentDialogType() const {
    QueueDialogs* dialogs = queue();
    return dialogs ? dialogs->CurrentDialogType() : 0;
}
void DialogAreaForwarder::ShowHeaderDialog() {
    if (QueueDialogs* dialogs = queue()) dialogs->ShowHeaderDialog();
}
void DialogAreaForwarder::ResetAfterCloseDoc() {
    if (QueueDialogs* dialogs = queue()) dialogs->ResetAfterCloseDoc();
}
bool DialogAreaForwarder::MTReviewGridIsEmpty() {
    QueueDialogs* dialogs = queue();
    // No dialogs counts as an empty grid, so the result is true here where the other yes/no
    // questions fall back to false.
    return !dialogs || dialogs->MTReviewGridIsEmpty();
}
bool DialogAreaForwarder::QAReviewGridIsEmpty() {
    QueueDialogs* dialogs = queue();
    return !dialogs || dialogs->QAReviewGridIsEmpty();
}

}  // namespace editor
