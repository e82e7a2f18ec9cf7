// The document object's commands: on the session, posted to the editor, or raised as events.
#include "addin/AddinGlobals.h"
#include "addin/clsQuillonDoc.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Dialogs.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

using trace::Procedure;

namespace addin {
namespace {
const QString kOnlyTranscription = QStringLiteral(" when working in Transcription or PLM mode");
QString onlyEnabled(const QString& action) { return "This action (" + action + ") is only enabled" + kOnlyTranscription; }
QString enabledOnly(const QString& action) { return "This action (" + action + ") is enabled only" + kOnlyTranscription; }
enum E_SpecialActionType : qint32 { E_RecordMacro = 1, E_KeyboardDialog = 2, E_RunOrEditMacro = 3, E_StopMacro = 4 };
}  // namespace

template <class F>
void clsQuillonDoc::onSession(const char* member, F&& action) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.") + QLatin1String(member));
    proc.inner([&] {
        proc.step();
        if (!QNMTDocIsLoaded() || !m_session) return;
        action(*m_session);
    });
}

bool clsQuillonDoc::modeAllows(const QString& refusal) {
    const WorkQueueModeType mode = m_sessionSettings->WorkQueueMode;
    if (mode == WorkQueueModeType::Normal || mode == WorkQueueModeType::PendingListReview) return true;
    showMessage(refusal, 0, true);
    return false;
}

void clsQuillonDoc::post(Guard guard, qint32 msg, qint32 wParam, const QString& modeText) {
    if (guard == Guard::ModeGate && !modeAllows(modeText)) return;
    if (guard == Guard::Loaded) return PostMessageIfDocLoaded(msg, wParam);
    win::PostMessage(win::HWND(quintptr(m_hWndContainer)), win::UINT(msg), win::WPARAM(wParam), 0);
}

void clsQuillonDoc::Play() { onSession("Play", [](cQuillon& s) { s.PlaySound(); }); }
void clsQuillonDoc::Pause() { onSession("Pause", [](cQuillon& s) { s.Pause(); }); }
void clsQuillonDoc::Reset() { onSession("Reset", [](cQuillon& s) { s.Reset(); }); }
void clsQuillonDoc::Rewind() { startFastMotion("Rewind", &cQuillon::Rewinding, &cQuillon::Rewind); }
void clsQuillonDoc::FastForward() { startFastMotion("FastForward", &cQuillon::FastForwarding, &cQuillon::FastForward); }

// The motion a key starts stops at the key's release, unless another audio command has
// ended it first (then a play started meanwhile goes on).
void clsQuillonDoc::startFastMotion(const char* member, bool (cQuillon::*running)() const, void (cQuillon::*motion)(bool)) {
    onSession(member, [&](cQuillon& s) {
        (s.*motion)(true);
        m_heldMotion.follow([this, member, running, motion] {
            Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.") + QLatin1String(member));
            proc.topLevel([&] {
                if (QNMTDocIsLoaded() && m_session && ((*m_session).*running)()) ((*m_session).*motion)(false);
            });
        });
    });
}
void clsQuillonDoc::InsertColon() {
    onSession("InsertColon", [](cQuillon& s) {
        s.LogProductivityEvent(LOG_ENTRY_TYPE::letInsertColonAndCap, {});
        s.InsertColonOrPeriod(QStringLiteral(":"));
    });
}
void clsQuillonDoc::InsertPeriod() {
    onSession("InsertPeriod", [](cQuillon& s) {
        s.LogProductivityEvent(LOG_ENTRY_TYPE::letInsertPeriodAndCap, {});
        s.InsertColonOrPeriod(QStringLiteral("."));
    });
}
void clsQuillonDoc::InsertComma() {
    onSession("InsertComma", [](cQuillon& s) {
        s.LogProductivityEvent(LOG_ENTRY_TYPE::letInsertComma, {});
        s.InsertComma();
    });
}
void clsQuillonDoc::CapitalizeAll() {
    onSession("CapitalizeAll", [](cQuillon& s) {
        s.LogProductivityEvent(LOG_ENTRY_TYPE::letCapitalizeAllSelected, {});
        s.CapitalizeAll(false);
    });
}
void clsQuillonDoc::LowerCaseAll() {
    onSession("LowerCaseAll", [](cQuillon& s) {
        s.LogProductivityEvent(LOG_ENTRY_TYPE::letLowerCaseSelected, {});
        s.CapitalizeAll(true);
    });
}

// Without word tracking there is no recognized word to go to.
bool clsQuillonDoc::walNavigationAvailable(cQuillon& session) {
    if (session.TrackWords()) return true;
    showMessage(session.CurrentDocIsCorrupted() ? QStringLiteral("This action is not available on the current document.")
                                                : QStringLiteral("This action is not available on unrecognized dictations."),
                0, true);
    return false;
}

void clsQuillonDoc::SelectCurrentWalRecord() {
    onSession("SelectCurrentWalRecord", [this](cQuillon& s) {
        if (!walNavigationAvailable(s)) return;
        s.LogProductivityEvent(LOG_ENTRY_TYPE::letCursorToRectangle, {});
        s.SelectCurrentWalRecord();
    });
}

void clsQuillonDoc::MoveHighLightToSelection() {
    onSession("MoveHighLightToSelection", [this](cQuillon& s) {
        if (!walNavigationAvailable(s)) return;
        s.LogProductivityEvent(LOG_ENTRY_TYPE::letRectangleToCursor, {});
        s.MoveHighlightToSelection();
    });
}

void clsQuillonDoc::SetAudioSpeedNormal() {
    onSession("SetAudioSpeedNormal", [this](cQuillon& s) {
        s.SetAudioSpeed(100);
        post(Guard::Direct, ContainerCommand::NormalAudioSpeed);
    });
}

void clsQuillonDoc::ToggleSilence() {
    m_bPlaySilences = !m_bPlaySilences;
    if (m_session) m_session->PlayToggleRecords(m_bPlaySilences, false);
}

void clsQuillonDoc::TogglePlaySilence() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.TogglePlaySilence"));
    proc.logged([&] {
        ToggleSilence();
        SetPlaySilenceButtons(true);
    });
}

void clsQuillonDoc::SetPlaySilenceButtons(bool toggle) { post(Guard::Direct, ContainerCommand::SetPlaySilenceButtons, toggle ? 1 : 0); }

void clsQuillonDoc::GetNext() { post(Guard::Direct, ContainerCommand::GetNextDictation); }
void clsQuillonDoc::UploadAndGetNext() { post(Guard::Direct, ContainerCommand::UploadAndGetNext); }
void clsQuillonDoc::ShowWorkQueue() { post(Guard::Direct, ContainerCommand::ShowWorkQueue); }
void clsQuillonDoc::ShowOptions() { post(Guard::Direct, ContainerCommand::ShowOptions); }
void clsQuillonDoc::UploadCurrentDictation() { post(Guard::Loaded, ContainerCommand::Upload); }
void clsQuillonDoc::ShowHoldNoteDialog() {
    if (!QNMTDocIsLoaded()) return;
    // With the version 10 pending reasons the editor says where they are, as for the tool's key.
    if (modeAllows(enabledOnly(QStringLiteral("pending the dictation")))) PostMessageIfDocLoaded(ContainerCommand::PendingNote, 0);
}
void clsQuillonDoc::CreateDictation(bool bFromShortCut) {
    post(Guard::ModeGate, ContainerCommand::CreateDictation, bFromShortCut ? 1 : 0, onlyEnabled(QStringLiteral("creating a new dictation")));
}
void clsQuillonDoc::UploadAndCreateDictation(bool bFromShortCut) {
    post(Guard::ModeGate, ContainerCommand::UploadAndCreateDictation, bFromShortCut ? 1 : 0, enabledOnly(QStringLiteral("creating a new dictation")));
}
void clsQuillonDoc::RecordMacro() { post(Guard::Direct, ContainerCommand::RecordMacro); }
void clsQuillonDoc::SendAltC() { post(Guard::Loaded, ContainerCommand::ContactList); }
void clsQuillonDoc::SendAltE() { post(Guard::Loaded, ContainerCommand::HeaderDialog); }
void clsQuillonDoc::ShowAmendmentDialog() {
    if (QNMTDocIsLoaded() && modeAllows(onlyEnabled(QStringLiteral("amending a dictation"))))
        PostMessageIfDocLoaded(ContainerCommand::ShowAmendment, 0);
}
void clsQuillonDoc::ShowQAReviewDialog() { post(Guard::Loaded, ContainerCommand::MoveToErrorGrid); }
void clsQuillonDoc::TryToGetHighPriorityDictation() {
    post(Guard::ModeGate, ContainerCommand::GetHighPriorityDictation, 0, enabledOnly(QStringLiteral("retrieving a high priority dictation")));
}
void clsQuillonDoc::InsertContact() {
    if (modeAllows(enabledOnly(QStringLiteral("inserting a contact into the document"))))
        PostMessageIfDocLoaded(ContainerCommand::InsertContact, 0);
}
void clsQuillonDoc::FileOpen() { post(Guard::Direct, ContainerCommand::FileOpen); }
void clsQuillonDoc::FileNew() { post(Guard::Direct, ContainerCommand::FileNew); }
void clsQuillonDoc::FilePrint() { post(Guard::Direct, ContainerCommand::FilePrint); }
void clsQuillonDoc::ShowAudioForm(qint16 nAction) {
    if (QNMTDocIsLoaded()) PostMessageIfDocLoaded(ContainerCommand::ShowAudioProgress, nAction);
}
void clsQuillonDoc::HideAudioProgressControl() {
    if (QNMTDocIsLoaded()) PostMessageIfDocLoaded(ContainerCommand::HideAudioProgress, 0);
}
void clsQuillonDoc::RunOrEditMacro() { post(Guard::Direct, ContainerCommand::RunOrEditMacro); }
void clsQuillonDoc::ShowInstructionControl() {
    if (QNMTDocIsLoaded()) PostMessageIfDocLoaded(ContainerCommand::ToggleInstructions, 0);
}
void clsQuillonDoc::ShowInstructionForm() {
    if (QNMTDocIsLoaded()) PostMessageIfDocLoaded(ContainerCommand::ShowInstructionDialog, 0);
}
// The editor's command window takes message 0 as this command.
void clsQuillonDoc::ReviseGradingScore() { post(Guard::Loaded, 0); }
void clsQuillonDoc::ShowFindwell() { post(Guard::Direct, ContainerCommand::ShowTranscriptionSearch); }
void clsQuillonDoc::LinkToNorvane() { post(Guard::Direct, ContainerCommand::LinkToNorvane); }
void clsQuillonDoc::ShowTranscriptionistMetrics() { post(Guard::Direct, ContainerCommand::ShowTranscriptionMetrics); }
void clsQuillonDoc::ShowHelpAbout() { post(Guard::Direct, ContainerCommand::ShowAbout); }
void clsQuillonDoc::ShowProblemReportForm() { post(Guard::Direct, ContainerCommand::ShowProblemReport); }
void clsQuillonDoc::PostFileSaveAs() { post(Guard::Loaded, ContainerCommand::FileSaveAs); }
void clsQuillonDoc::AddQAReviewError() { post(Guard::Loaded, ContainerCommand::AddInTextError); }
void clsQuillonDoc::SelectEmptyQAReviewRow() { post(Guard::Loaded, ContainerCommand::AddErrorInGrid); }
void clsQuillonDoc::SelectLatestQAReviewComment() { post(Guard::Loaded, ContainerCommand::AddErrorComment); }
void clsQuillonDoc::HighlightNextQARevision() { post(Guard::Loaded, ContainerCommand::HighlightNextRevision); }
void clsQuillonDoc::HighlightPrevQARevision() { post(Guard::Loaded, ContainerCommand::HighlightPreviousRevision); }
void clsQuillonDoc::DeleteQARevision() { post(Guard::Loaded, ContainerCommand::RejectRevision); }
void clsQuillonDoc::ShowAllRevisions() { post(Guard::Loaded, ContainerCommand::ShowAllRevisions); }
void clsQuillonDoc::HighlightNextError() { post(Guard::Loaded, ContainerCommand::HighlightNextError); }
void clsQuillonDoc::HighlightPreviousError() { post(Guard::Loaded, ContainerCommand::HighlightPreviousError); }
void clsQuillonDoc::ToggleMTReviewDisplay() { post(Guard::Loaded, ContainerCommand::ToggleReviewDisplay); }
void clsQuillonDoc::Toggle100PercentGrade() { post(Guard::Loaded, ContainerCommand::Toggle100PercentGrade); }
void clsQuillonDoc::AddInTextPR() { post(Guard::Loaded, ContainerCommand::AddInTextPendingReason); }
void clsQuillonDoc::AddPRInGridOnly() { post(Guard::Loaded, ContainerCommand::AddPendingReasonInGrid); }
void clsQuillonDoc::MoveCursorToPRGrid() { post(Guard::Loaded, ContainerCommand::PendingReasonGrid); }
void clsQuillonDoc::AddCommentToLastPR() { post(Guard::Loaded, ContainerCommand::AddPendingReasonComment); }
void clsQuillonDoc::HighlightNextPR() { post(Guard::Loaded, ContainerCommand::HighlightNextPendingReason); }
void clsQuillonDoc::HighlightPreviousPR() { post(Guard::Loaded, ContainerCommand::HighlightPreviousPendingReason); }
void clsQuillonDoc::TogglePRDisplay() { post(Guard::Loaded, ContainerCommand::TogglePendingReasonDisplay); }
void clsQuillonDoc::ResolveSelectedPR() { post(Guard::Loaded, ContainerCommand::ResolvePendingReason); }

void clsQuillonDoc::ToggleTrackChanges() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.ToggleTrackChanges"));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Posting message"));
        post(Guard::Loaded, ContainerCommand::ToggleTrackChanges);
    });
}

void clsQuillonDoc::Replace2QuestionMarks() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.Replace2QuestionMarks"));
    proc.logged([&] {
        proc.step();
        if (!QNMTDocIsLoaded() || !m_session || !globals().wordApp) return;
        modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("INITIAL ACTION: Pressed Alt-R"));
        auto find = globals().wordApp->Selection().Find();
        find->ClearFormatting();
        find->Text = QStringLiteral("??");
        find->Replacement.Text.clear();
        find->Forward = true;
        find->Wrap = 1;
        find->Format = false;
        find->MatchCase = false;
        find->MatchWholeWord = false;
        find->MatchWildcards = false;
        find->MatchSoundsLike = false;
        find->MatchAllWordForms = false;
        find->Execute();
    });
}

bool clsQuillonDoc::HighlightStartToAudioPos(qint32 lAudioPos) {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.HighlightStartToAudioPos"));
    return proc.logged([&] {
        proc.step();
        if (!m_session) rt::raise(91, rt::standardErrorText(91));
        m_session->SetAudioPosition(lAudioPos, true);
        qint32 start = 0, end = 0;
        return m_session->HighlightFromStartToCursor(start, end, false, false);
    });
}

bool clsQuillonDoc::ListenedToAudio(qint32& lPercent) const {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.ListenedToAudio"));
    return proc.inner([&] {
        if (!m_session) return false;
        lPercent = m_session->PercentListenedTo();
        return m_session->ListenedToAudio();
    });
}

QString clsQuillonDoc::QuillonVersion() {
    if (!m_sQuillonVersion.isEmpty()) return m_sQuillonVersion;
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.sfnQNMTVersion"));
    m_sQuillonVersion = proc.logged([&] {
        proc.step();
        QFile file(globals().appPath + QStringLiteral("/version.txt"));
        if (!file.open(QIODevice::ReadOnly)) rt::raise(53, QStringLiteral("File not found: ") + file.fileName());
        const QString line = QString::fromLatin1(file.readLine()).remove('\r').remove('\n');
        return line.section(',', 0, 0);
    });
    return m_sQuillonVersion;
}

void clsQuillonDoc::ShowOptionDialog() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.ShowOptionDialog"));
    proc.inner([&] {
        if (!globals().wordApp) return modAppTrace::GlobalTrace(proc.source(), QStringLiteral("The word application is not set"));
        globals().wordApp->Dialogs(974).Show();
    });
}

void clsQuillonDoc::ShowAutoCorrectDialog() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.ShowAutoCorrectDialog"));
    proc.logged([&] { word::Dialog(915).Display(); });
}

void clsQuillonDoc::ShowRecorder() { qint32 a = E_RecordMacro; MacroAction.fire(a); }
void clsQuillonDoc::ToolsCustomize() { qint32 a = E_KeyboardDialog; MacroAction.fire(a); }
void clsQuillonDoc::ShowMacroDialog() { qint32 a = E_RunOrEditMacro; MacroAction.fire(a); }
void clsQuillonDoc::StopMacroRecorder() { qint32 a = E_StopMacro; MacroAction.fire(a); }

QString clsQuillonDoc::GetHeaderFieldValue(qint16 nFieldTypeID) {
    QString value;
    HeaderFieldValue.fire(nFieldTypeID, value);
    return value;
}

}  // namespace addin
