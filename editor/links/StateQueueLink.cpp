/*
 * Lets the work flow drive uploads, pending, splitting and downloads by passing its calls to the
 * state object, with small conversions of results. Two calls do more than forward:
 * UploadSingleFile also closes the dictation, and ShowQueue goes to the work-queue window when
 * there is one. The link keeps no dictation state of its own, so each answer is the state object's
 * at the time of the call. The two download and creation events travel the other way, through the
 * subscriptions in m_events.
 */
#include "StateQueueLink.h"

#include "StateSessionSettings.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/clsStateMain.h"
#include "state/workqueue/WorkQueueWindowHost.h"

namespace editor {

namespace {
// A member of the work-queue window, asked of a link made without one: traced, nothing done.
void notJoined(const char* member) {
    // The trace source is built from the member's name, so ShowQueue is logged as
    // "StateQueueLink.ShowQueue".
    modAppTrace::GlobalTrace(QStringLiteral("StateQueueLink.") + QLatin1String(member),
                             QStringLiteral("No work-queue window is joined; nothing was done."));
}
}  // namespace

// Neither argument is owned; both must outlive the link, and workQueue may be null.
StateQueueLink::StateQueueLink(QNMTState::clsStateMain& state, QNMTState::WorkQueueWindowHost* workQueue)
    : m_state(state), m_workQueue(workQueue) {
    // The file name is taken by reference and the same variable is passed on to this link's own
    // event.
    m_events.push_back(state.NextFileDownloaded.subscribe([this](QString& file) { NextFileDownloaded.fire(file); }));
    m_events.push_back(state.NewDictationCreated.subscribe([this](QString& file) { NewDictationCreated.fire(file); }));
}

// Destroying m_events drops the subscriptions before the base class and the events they fire go.
StateQueueLink::~StateQueueLink() = default;

// The state object's answer is converted to text, so callers must judge by the string whether
// there is a next file.
QString StateQueueLink::sfnNextFileToEdit() { return m_state.sfnNextFileToEdit().toString(); }
void StateQueueLink::RapidCacheRefreshRequest() { m_state.RapidCacheRefreshRequest(); }
bool StateQueueLink::UserStoppedDownloads() const { return m_state.UserStoppedDownloads(); }
bool StateQueueLink::NeedToConstructRDRWorkqueue(bool bShowMessage) {
    return m_state.NeedToConstructRDRWorkqueue(bShowMessage);
}
void StateQueueLink::UnlockSingleDictation(const QString& sUtteranceID, qint32 lLocationID, const QString& sStatus,
                                           const QString& sConfigFile, bool bGetNextUnlock) {
    m_state.UnlockSingleDictation(sUtteranceID, lLocationID, sStatus, sConfigFile, bGetNextUnlock);
}
std::shared_ptr<ReqServer::clsUtteranceObject> StateQueueLink::CurrentUtteranceObject() {
    return m_state.CurrentUtteranceObject();
}
WorkQueueModeType StateQueueLink::WorkQueueMode() const { return m_state.WorkQueueMode(); }
QString StateQueueLink::Transcriptionist() const { return m_state.Transcriptionist(); }
bool StateQueueLink::BatchSpellCheckBeforeUpload() const {
    // Needs the user's store; until the login has loaded it the option reads as its empty default.
    return loadedOption(m_state, &QNMTState::clsSettings::BatchSpellCheckBeforeUpload);
}
qint32 StateQueueLink::PromptViewHeaderOnUpload() const {
    // The option's value is handed over as a plain number, so the work flow does not need the
    // store's own type.
    return qint32(loadedOption(m_state, &QNMTState::clsSettings::PromptViewHeaderOnUpload));
}
void StateQueueLink::HandlingUpload(bool bHandling) { m_state.HandlingUpload(bHandling); }
void StateQueueLink::PendCurrentDictation(const QString& sHoldNote, bool bPotentialHoldNoteForSplit) {
    m_state.PendCurrentDictation(sHoldNote, bPotentialHoldNoteForSplit);
}
void StateQueueLink::ClearAmendmentFlag() { m_state.ClearAmendmentFlag(); }
void StateQueueLink::RemoveOriginals() { m_state.RemoveOriginals(); }
void StateQueueLink::MarkCurrentDictationAsUploadPending(bool bUnMark) {
    m_state.MarkCurrentDictationAsUploadPending(bUnMark);
}
void StateQueueLink::ClearCurrentUtterance() { m_state.ClearCurrentUtterance(); }
// The upload hands the dictation over; it is no longer the one being edited.
void StateQueueLink::UploadSingleFile(const QString& sFileName, bool bRefreshCache) {
    // The order matters: the upload is asked for while the dictation is still the current one, and
    // closing it first would take that away. UploadSplitFile has no such closing step.
    m_state.UploadSingleFile(sFileName, bRefreshCache);
    m_state.CloseCurrentUtterance();
}
void StateQueueLink::PostCreateDictation() { m_state.PostCreateDictation(); }
qint32 StateQueueLink::ShowQueue(bool bAfterQueueChooser) {
    // The window's own result is returned as it is. The 0 below is also what a caller gets when no
    // window was joined; only the trace tells that case apart.
    if (m_workQueue) return m_workQueue->ShowQueue(bAfterQueueChooser);
    notJoined("ShowQueue");
    return 0;
}
void StateQueueLink::SetRequestedHighPriorityDownload(bool bValue) { m_state.SetRequestedHighPriorityDownload(bValue); }
void StateQueueLink::TryToGetHighPriorityDictation() { m_state.TryToGetHighPriorityDictation(); }
void StateQueueLink::CurrentAudioOffsets(qint32& lStartOffset, qint32& lEndOffset) {
    // The state object works on the caller's own variables; nothing is set or defaulted here.
    m_state.CurrentAudioOffsets(lStartOffset, lEndOffset);
}
// Without split segments a dictation is its own original.
QString StateQueueLink::OriginalIDOfCurrentUtterance() { return m_state.CurrentlyEditedUtterance(); }
QString StateQueueLink::CurrentlyEditedUtterance() const { return m_state.CurrentlyEditedUtterance(); }
qint32 StateQueueLink::NextSegmentID() const { return m_state.NextSegmentID(); }
// The end offset comes before the beginning offset. Both are qint32, so swapped arguments would
// compile without a warning; keep the order when changing a call.
bool StateQueueLink::PostSplitDictationRequest(qint32 lEndAudioOffset, qint32 lBeginAudioOffset, qint32 lUtteranceID,
                                               bool bSynchronize, bool bChainUploadRequest) {
    return m_state.PostSplitDictationRequest(lEndAudioOffset, lBeginAudioOffset, lUtteranceID, bSynchronize,
                                             bChainUploadRequest);
}
void StateQueueLink::CancelSplitRequest(const QString& sFileName) { m_state.CancelSplitRequest(sFileName); }
// The work flow passes its potential-pend flag where the state object takes the high-priority one,
// which does not change the upload.
void StateQueueLink::UploadSplitFile(const QString& sFileName, bool bPotentialSplitPend) {
    m_state.UploadSplitFile(sFileName, bPotentialSplitPend);
}
void StateQueueLink::XPLMUploadPrompt(const QString& sUtteranceID, bool& bContinue) {
    // Whatever the caller had in bContinue is replaced by the answer.
    bContinue = m_state.XPLMUploadPrompt(sUtteranceID);
}
void StateQueueLink::UpdatePendForPendingReasons(bool bPend) { m_state.UpdatePendForPendingReasons(bPend); }

}  // namespace editor
