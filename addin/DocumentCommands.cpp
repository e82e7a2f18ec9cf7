// The document object's commands: on the session, posted to the editor, or raised as events.
#include "addin/AddinGlobals.h"
#include "addin/clsQuillonDoc.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Dialogs.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

using trace::Procedure;

namespace addin {
namespace {
constexpr qint32 WM_USER = 0x400;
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
        post(Guard::Direct, WM_USER + 40);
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

void clsQuillonDoc::SetPlaySilenceButtons(bool toggle) { post(Guard::Direct, WM_USER + 46, toggle ? 1 : 0); }

void clsQuillonDoc::GetNext() { post(Guard::Direct, WM_USER + 1); }
void clsQuillonDoc::UploadAndGetNext() { post(Guard::Direct, WM_USER + 2); }
void clsQuillonDoc::ShowWorkQueue() { post(Guard::Direct, WM_USER + 7); }
void clsQuillonDoc::ShowOptions() { post(Guard::Direct, WM_USER + 8); }
void clsQuillonDoc::UploadCurrentDictation() { post(Guard::Loaded, WM_USER + 11); }
void clsQuillonDoc::ShowHoldNoteDialog() {
    if (!QNMTDocIsLoaded()) return;
    // With the version 10 pending reasons the editor says where they are, as for the tool's key.
    if (modeAllows(enabledOnly(QStringLiteral("pending the dictation")))) PostMessageIfDocLoaded(WM_USER + 13, 0);
}
void clsQuillonDoc::CreateDictation(bool bFromShortCut) {
    post(Guard::ModeGate, WM_USER + 15, bFromShortCut ? 1 : 0, onlyEnabled(QStringLiteral("creating a new dictation")));
}
void clsQuillonDoc::UploadAndCreateDictation(bool bFromShortCut) {
    post(Guard::ModeGate, WM_USER + 16, bFromShortCut ? 1 : 0, enabledOnly(QStringLiteral("creating a new dictation")));
}
void clsQuillonDoc::RecordMacro() { post(Guard::Direct, WM_USER + 17); }
void clsQuillonDoc::SendAltC() { post(Guard::Loaded, WM_USER + 19); }
void clsQuillonDoc::SendAltE() { post(Guard::Loaded, WM_USER + 20); }
void clsQuillonDoc::ShowAmendmentDialog() {
    if (QNMTDocIsLoaded() && modeAllows(onlyEnabled(QStringLiteral("amending a dictation"))))
        PostMessageIfDocLoaded(WM_USER + 21, 0);
}
void clsQuillonDoc::ShowQAReviewDialog() { post(Guard::Loaded, WM_USER + 22); }
void clsQuillonDoc::TryToGetHighPriorityDictation() {
    post(Guard::ModeGate, WM_USER + 26, 0, enabledOnly(QStringLiteral("retrieving a high priority dictation")));
}
void clsQuillonDoc::InsertContact() {
    if (modeAllows(enabledOnly(QStringLiteral("inserting a contact into the document"))))
        PostMessageIfDocLoaded(WM_USER + 27, 0);
}
void clsQuillonDoc::FileOpen() { post(Guard::Direct, WM_USER + 32); }
void clsQuillonDoc::FileNew() { post(Guard::Direct, WM_USER + 33); }
void clsQuillonDoc::FilePrint() { post(Guard::Direct, WM_USER + 34); }
void clsQuillonDoc::ShowAudioForm(qint16 nAction) {
    if (QNMTDocIsLoaded()) PostMessageIfDocLoaded(WM_USER + 38, nAction);
}
void clsQuillonDoc::HideAudioProgressControl() {
    if (QNMTDocIsLoaded()) PostMessageIfDocLoaded(WM_USER + 39, 0);
}
void clsQuillonDoc::RunOrEditMacro() { post(Guard::Direct, WM_USER + 48); }
void clsQuillonDoc::ShowInstructionControl() {
    if (QNMTDocIsLoaded()) PostMessageIfDocLoaded(WM_USER + 57, 0);
}
void clsQuillonDoc::ShowInstructionForm() {
    if (QNMTDocIsLoaded()) PostMessageIfDocLoaded(WM_USER + 58, 0);
}
// The editor's command window takes message 0 as this command.
void clsQuillonDoc::ReviseGradingScore() { post(Guard::Loaded, 0); }
void clsQuillonDoc::ShowFindwell() { post(Guard::Direct, WM_USER + 9); }
void clsQuillonDoc::LinkToNorvane() { post(Guard::Direct, WM_USER + 10); }
void clsQuillonDoc::ShowTranscriptionistMetrics() { post(Guard::Direct, WM_USER + 12); }
void clsQuillonDoc::ShowHelpAbout() { post(Guard::Direct, WM_USER + 29); }
void clsQuillonDoc::ShowProblemReportForm() { post(Guard::Direct, WM_USER + 30); }
void clsQuillonDoc::PostFileSaveAs() { post(Guard::Loaded, WM_USER + 31); }
void clsQuillonDoc::AddQAReviewError() { post(Guard::Loaded, WM_USER + 60); }
void clsQuillonDoc::SelectEmptyQAReviewRow() { post(Guard::Loaded, WM_USER + 61); }
void clsQuillonDoc::SelectLatestQAReviewComment() { post(Guard::Loaded, WM_USER + 62); }
void clsQuillonDoc::HighlightNextQARevision() { post(Guard::Loaded, WM_USER + 63); }
void clsQuillonDoc::HighlightPrevQARevision() { post(Guard::Loaded, WM_USER + 64); }
void clsQuillonDoc::DeleteQARevision() { post(Guard::Loaded, WM_USER + 65); }
void clsQuillonDoc::ShowAllRevisions() { post(Guard::Loaded, WM_USER + 67); }
void clsQuillonDoc::HighlightNextError() { post(Guard::Loaded, WM_USER + 68); }
void clsQuillonDoc::HighlightPreviousError() { post(Guard::Loaded, WM_USER + 69); }
void clsQuillonDoc::ToggleMTReviewDisplay() { post(Guard::Loaded, WM_USER + 70); }
void clsQuillonDoc::Toggle100PercentGrade() { post(Guard::Loaded, WM_USER + 71); }
void clsQuillonDoc::AddInTextPR() { post(Guard::Loaded, WM_USER + 72); }
void clsQuillonDoc::AddPRInGridOnly() { post(Guard::Loaded, WM_USER + 73); }
void clsQuillonDoc::MoveCursorToPRGrid() { post(Guard::Loaded, WM_USER + 74); }
void clsQuillonDoc::AddCommentToLastPR() { post(Guard::Loaded, WM_USER + 75); }
void clsQuillonDoc::HighlightNextPR() { post(Guard::Loaded, WM_USER + 76); }
void clsQuillonDoc::HighlightPreviousPR() { post(Guard::Loaded, WM_USER + 77); }
void clsQuillonDoc::TogglePRDisplay() { post(Guard::Loaded, WM_USER + 78); }
void clsQuillonDoc::ResolveSelectedPR() { post(Guard::Loaded, WM_USER + 79); }

void clsQuillonDoc::ToggleTrackChanges() {
    Procedure proc(addinContext(), QStringLiteral("clsQuillonDoc.ToggleTrackChanges"));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Posting message"));
        post(Guard::Loaded, WM_USER + 81);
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
