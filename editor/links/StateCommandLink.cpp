/*
 * Passes the main window's commands to the state object and adds only what differs between the two
 * sides: a check that a dictation is being edited before its record is read, the location turned
 * from text into a number, a form's window handle turned from an out parameter into a return
 * value, and the way the high-priority message comes to the front. Nothing is stored here, so each
 * answer is the state object's at the time of the call.
 */
#include "StateCommandLink.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "state/core/clsStateMain.h"
#include "state/core/windows/frmHighPriority.h"

namespace editor {

namespace {
// The current dictation's record; without one a caller reading it meets error 91.
ReqServer::clsUtteranceObject& currentRecord(QNMTState::clsStateMain& state) {
    // An empty dictation ID counts as no dictation, and the record is then not even asked for.
    // That case and a missing record both leave null here, so the one test below covers them.
    const auto record = state.CurrentlyEditedUtterance().isEmpty() ? nullptr : state.CurrentUtteranceObject();
    if (!record) rt::raise(91, rt::standardErrorText(91));
    return *record;
}
}  // namespace


bool StateCommandLink::IsVersionGraded() { return m_state.IsVersionGraded(); }
bool StateCommandLink::EnabledForMTReview() {
    return loadedOption(m_state, &QNMTState::clsSettings::EnabledForMTReview);
}
QString StateCommandLink::DocumentUploadLogin() { return currentRecord(m_state).DocumentUploadLogin(); }
QString StateCommandLink::LinkedDocumentID() { return currentRecord(m_state).LinkedDocumentID(); }
bool StateCommandLink::HasMTReviewSGPermission() { return currentRecord(m_state).HasMTReviewSGPermission(); }
// Before the profile is loaded the option has its built-in value.
bool StateCommandLink::PromptOnExit() { return loadedOption(m_state, &QNMTState::clsSettings::PromptOnExit, true); }
QStringList StateCommandLink::WaitingUploads() { return m_state.WaitingUploads(); }
bool StateCommandLink::SessionHadCommunicationsErrors() { return m_state.SessionHadCommunicationsErrors(); }
void StateCommandLink::UnlockSingleDictation(const QString& sID, const QString& sLocation, const QString& sStatus,
                                             const QString& sConfigFile, bool bRelease) {
    // The command side holds the location as text, the state object takes a number: "12" goes on
    // as 12.
    m_state.UnlockSingleDictation(sID, rt::CLng(sLocation), sStatus, sConfigFile, bRelease);
}
bool StateCommandLink::HaveHighPriorityMessage() { return m_state.HaveHighPriorityMessage(); }
void StateCommandLink::DisplayHighPriorityMessage() {
    QNMTState::frmHighPriority* form = m_state.HighPriorityMessage();
    if (!form) rt::raise(91, rt::standardErrorText(91));
    // In front of the editor's window, without the keyboard: the user may be typing.
    form->show();
    // Top-most is held only while the form is raised. Clearing it afterwards lets other windows
    // cover the form again; left set, it would stay above them.
    form->setTopMost(true);
    form->raise();
    form->setTopMost(false);
}
qint32 StateCommandLink::ShowOptionsDialog() { return m_state.ShowOptionsDialog(); }
qint32 StateCommandLink::ShowTranscriptionMetricsDates() { return m_state.ShowTranscriptionMetricsDates(); }
void StateCommandLink::LaunchQAReviewTrainingLink() { m_state.LaunchQAReviewTrainingLink(); }
qint32 StateCommandLink::ShowAboutForm() {
    // Starts at 0, so the caller gets 0 if the state object sets no handle.
    qint32 hWnd = 0;
    m_state.ShowAboutForm(hWnd);
    return hWnd;
}
qint32 StateCommandLink::ShowProblemReportForm() {
    qint32 hWnd = 0;
    m_state.ShowProblemReportForm(hWnd);
    return hWnd;
}

bool StateCommandLink::WorkQueueDialogVisible() { return m_state.WorkQueueDialogVisible(); }
void StateCommandLink::SetWorkQueueDialogVisible(bool bVisible) { m_state.SetWorkQueueDialogVisible(bVisible); }
bool StateCommandLink::CanBePaused() { return m_state.CanBePaused(); }
void StateCommandLink::PauseState() { m_state.PauseState(); }
void StateCommandLink::ResumeState() { m_state.ResumeState(); }
void StateCommandLink::ShowFindwellPage() { m_state.ShowFindwellPage(); }
void StateCommandLink::LaunchWhatsNew() { m_state.LaunchWhatsNew(); }
void StateCommandLink::LaunchPDFHelpLink() { m_state.LaunchPDFHelpLink(); }
void StateCommandLink::LaunchFeatureNotesLink() { m_state.LaunchFeatureNotesLink(); }
void StateCommandLink::LaunchTrainingLink() { m_state.LaunchTrainingLink(); }

}  // namespace editor
