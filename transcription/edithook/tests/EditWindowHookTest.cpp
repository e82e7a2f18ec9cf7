// The edit-window hook on the word stand-in: its message window, the deletions it carries
// out, and the keystroke segments the productivity log reads.
#include "HookFixture.h"

#include "platform/com/CallDepth.h"
#include "platform/win/SendInput.h"
#include "platform/word/Range.h"
#include "platform/word/StoryView.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/edithook/frmDummy.h"
#include "transcription/edithook/frmReplacementText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <optional>

using namespace modWordEditWindowHook;

namespace hooktest {
namespace {

constexpr win::WPARAM kCtrl = 1;

// The edit window shown and active with the keyboard, as the user types into it.
bool showTheEditWindow(word::StoryView* view) {
    view->resize(400, 200);
    view->show();
    view->activateWindow();
    view->setFocus();
    return QTest::qWaitForWindowActive(view);
}

TEST_F(EditHook, AnEditWindowThatIsNotAWindowInstallsNothing) {
    SetHook(0xBAD, session, 0, false, true, true, true);
    EXPECT_EQ(MessageWindow(), 0u);
    EXPECT_FALSE(HookActive());
    EXPECT_TRUE(logs().contains("Unable to set hook for deletes and backspaces. Invalid EditWindow handle: 2989"));
    UnsetHook();  // nothing to remove
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(EditHook, TheMessageWindowIsHiddenAndGoesWithTheHook) {
    setHook(true);
    ASSERT_TRUE(HookActive());
    const win::HWND window = MessageWindow();
    ASSERT_TRUE(win::IsWindow(window));
    EXPECT_EQ(win::GetWindowText(window), "Quillon MT - Message Handler");
    EXPECT_FALSE(win::IsWindowVisible(window));
    EXPECT_TRUE(logs().contains("Creating MouseHook Object"));
    EXPECT_TRUE(logs().contains("Setting Mouse Hook"));
    UnsetHook();
    EXPECT_FALSE(HookActive());
    EXPECT_EQ(MessageWindow(), 0u);
    EXPECT_FALSE(win::IsWindow(window));
    EXPECT_TRUE(logs().contains("UnloadMode: 1"));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(EditHook, TheUsersCloseOnlyMinimizesTheMessageWindow) {
    frmDummy form;
    EXPECT_FALSE(form.Unload(forms::FormControlMenu));
    EXPECT_TRUE(form.isMinimized());
    EXPECT_TRUE(logs().contains("Canceling unload because initiated by user closing form."));
    EXPECT_TRUE(form.Unload(forms::AppTaskManager));
    EXPECT_TRUE(logs().contains("UnloadMode: 3"));
}

TEST_F(EditHook, WithTheEditWindowGoneUnsetHookLeavesEverythingForTheNextSetHook) {
    setHook();
    const win::HWND window = MessageWindow();
    win::DestroyWindow(session->windows.EditWindowHandle());
    UnsetHook();
    EXPECT_EQ(MessageWindow(), window);
    EXPECT_TRUE(win::IsWindow(window));
    // The next set replaces it all, and its removal releases it.
    const win::HWND other = win::CreateWindowEx(0, QStringLiteral("_WwG"), QString(), 0, {}, 0, {});
    SetHook(other, session, 0, false, true, false, false);
    EXPECT_TRUE(HookActive());
    EXPECT_FALSE(win::IsWindow(window));
    UnsetHook();
    EXPECT_EQ(MessageWindow(), 0u);
    win::DestroyWindow(other);
}

TEST_F(EditHook, NotificationsAreForwardedLoggedAndTraced) {
    appTrace.detailLogPath = temp.file("Logs/Mar07_1405.log");
    setHook();
    EXPECT_EQ(send(WM_HOOKAPI_CLICKALT), 0);
    EXPECT_EQ(send(WM_HOOKAPI_CLICKESCAPE), 0);
    settle();
    EXPECT_EQ(forwarded, (std::vector<win::UINT>{1059, 1060}));

    EXPECT_EQ(send(WM_HOOKAPI_KEYSTROKE, 37), 0);
    EXPECT_EQ(send(WM_HOOKAPI_KEYSTROKE, 0x80000027u), 0);
    EXPECT_TRUE(logs().contains("\t44\t37@0")) << logs().toStdString();
    EXPECT_TRUE(logs().contains("\t44\t39@1"));

    EXPECT_EQ(send(WM_HOOKAPI_SHORTCUT, 65, 2), 0);
    EXPECT_TRUE(logs().contains("modWordEditWindowHook.LogShortCut: Ctrl-a")) << logs().toStdString();
    // The window is never moved: these do not reach its own procedure.
    EXPECT_EQ(send(70), 0);
    EXPECT_EQ(send(71), 0);
    EXPECT_TRUE(logs().contains("Received non DELETE|BKSPC msg: 0x46"));
    EXPECT_TRUE(logs().contains("Received non DELETE|BKSPC msg: 0x47"));
    send(0x4AB);
    EXPECT_TRUE(logs().contains("After processing msg: 0x4AB"));

    // Without a registered session Alt goes nowhere.
    modWavePlayer::CleanupModWavePlayer();
    send(WM_HOOKAPI_CLICKALT);
    settle();
    EXPECT_EQ(forwarded.size(), 2u);
}

TEST(ShortCutText, PrefixesByModifierBitsAndTheCodeWithoutKeyTables) {
    const std::vector<std::pair<qint32, QString>> cases{{0, ""},         {1, "Alt-"},        {2, "Ctrl-"},
                                                        {3, "Ctrl-Alt-"}, {4, "Shift-"},      {5, "Alt-Shift-"},
                                                        {6, "Ctrl-Shift-"}, {7, "Alt-Ctrl-Shift-"}, {8, ""}};
    for (const auto& [bits, prefix] : cases) EXPECT_EQ(sfnShortCutPrefix(bits), prefix) << bits;

    testsupport::TempFolder temp;
    trace::ContextScope scope{transcription::libraryContext()};
    auto& logs = transcription::libraryContext().appTrace();
    logs.detailLogPath = temp.file("detail.log");
    logs.traceLevel = 2;
    LogShortCut(65, 2);  // no hook set: no key-code tables
    EXPECT_TRUE(QString::fromUtf8(temp.read("detail.log")).contains(": Ctrl-x'65"));
}

TEST_F(EditHook, DeleteAndBackspaceWorkInTheBodyAndLeaveTheGraySectionsAlone) {
    setHook();
    select(8, 8);
    send(WM_HOOKAPI_DELETEKEY);
    EXPECT_EQ(text().left(22), "Header\fBdy text\fFooter");
    send(WM_HOOKAPI_DELETEKEY, kCtrl);  // the rest of the word and its space
    EXPECT_EQ(text().left(19), "Header\fBtext\fFooter");
    select(2, 2);
    send(WM_HOOKAPI_DELETEKEY);
    select(15, 15);
    send(WM_HOOKAPI_DELETEKEY);
    EXPECT_EQ(text().left(19), "Header\fBtext\fFooter") << "header and footer keep their text";

    select(9, 9);
    send(WM_HOOKAPI_BACKSPACE);
    EXPECT_EQ(text().left(18), "Header\fBext\fFooter");
    EXPECT_EQ(app.Selection().Start(), 8);
    select(0, 0);
    send(WM_HOOKAPI_BACKSPACE);  // at the very start: nothing
    EXPECT_EQ(text().left(18), "Header\fBext\fFooter");
}

TEST_F(EditHook, CtrlBackspaceDeletesTheWordLeftUnlessItLiesInAGraySection) {
    setHook();
    select(12, 12);  // behind "Body "
    send(WM_HOOKAPI_BACKSPACE, kCtrl);
    EXPECT_EQ(text().left(18), "Header\ftext\fFooter");
    select(kBodyStart, kBodyStart);  // the section break is left of the caret
    send(WM_HOOKAPI_BACKSPACE, kCtrl);
    EXPECT_EQ(text().left(18), "Header\ftext\fFooter");

    // From the very start there is no range to the left: logged, and the deletion still runs.
    select(0, 3);
    send(WM_HOOKAPI_BACKSPACE, kCtrl);
    EXPECT_TRUE(logs().contains("retrieving range to left of current range during a ctrl-backspace check: "));
    EXPECT_EQ(text().left(15), "der\ftext\fFooter");
}

TEST_F(EditHook, InAReviewModeAnotherAuthorsTextIsStruckThroughAndTheUsersOwnInsertionGoes) {
    session->mode = WorkQueueModeType::MTReviewCurrent;
    app.SetUserName("Tess");
    setHook();
    select(8, 8);
    send(WM_HOOKAPI_DELETEKEY);
    send(WM_HOOKAPI_DELETEKEY);
    EXPECT_EQ(text().left(23), "Header\fBody text\fFooter") << "the struck characters stay";
    EXPECT_EQ(doc->Range(8, 10)->Font()->Color(), 255);
    EXPECT_EQ(doc->Range(8, 10)->Font()->StrikeThrough(), -1);
    EXPECT_EQ(doc->Range(10, 11)->Font()->StrikeThrough(), 0);
    EXPECT_EQ(app.Selection().Start(), 10) << "the caret stands behind them";
    EXPECT_EQ(app.Selection().End(), 10);

    select(12, 12);
    send(WM_HOOKAPI_BACKSPACE);  // the space before "text"
    EXPECT_EQ(doc->Range(11, 12)->Font()->StrikeThrough(), -1);
    EXPECT_EQ(app.Selection().Start(), 11) << "Backspace leaves the caret in front";

    doc->SetTrackRevisions(true);
    select(12, 12);
    app.Selection().TypeText("new ");
    select(12, 16);
    send(WM_HOOKAPI_DELETEKEY);
    EXPECT_EQ(text().left(23), "Header\fBody text\fFooter") << "the user's own insertion is removed";
    // A selection longer than every own insertion in it is struck through instead.
    select(12, 12);
    app.Selection().TypeText("ab");
    select(11, 14);
    send(WM_HOOKAPI_DELETEKEY);
    EXPECT_EQ(text().left(25), "Header\fBody abtext\fFooter");
    EXPECT_EQ(doc->Range(12, 14)->Font()->StrikeThrough(), -1);
}

TEST_F(EditHook, InsideAModalLoopTheKeyIsDropped) {
    setHook();
    select(8, 8);
    {
        com::ModalLoopScope modal;
        send(WM_HOOKAPI_DELETEKEY);
        send(WM_HOOKAPI_BACKSPACE);
    }
    EXPECT_EQ(text().left(23), "Header\fBody text\fFooter");
    EXPECT_TRUE(logs().contains("CanRaiseEventOnCurrentSTAThread(-1)returning 0"));
}

TEST_F(EditHook, BeforeAnyHookThereAreNoKeystrokes) {
    EXPECT_EQ(lfnKeyStrokesInSegment(), 0);
    EXPECT_EQ(TimeOfLastKeystroke(), 0u);
    EXPECT_TRUE(logs().contains("m_objHookProperties uninintialized"));
    SetGraySectionStatus(true);  // no hook: nothing
    SetStopKeyboardInput(true);
}

// The real keyboard hook on the stand-in's edit window: keys typed there are counted,
// and Delete reaches the document through the message window.
TEST_F(EditHook, KeysTypedInTheEditWindowAreCountedAndDeleteGoesThroughTheMessageWindow) {
    word::StoryView* view = doc->ActiveWindow()->widget();
    ASSERT_TRUE(showTheEditWindow(view));
    setHook();
    ASSERT_TRUE(HookActive());
    ConnectProductivityLog();

    select(8, 8);
    win::SendKeys("{DEL}");
    settle();
    EXPECT_EQ(text().left(22), "Header\fBdy text\fFooter");
    StartKeyStrokeSegment();
    win::SendKeys("abcde");
    settle();
    EXPECT_EQ(lfnKeyStrokesInSegment(), 3) << "the first read after setting leaves out the two that set it going";
    EXPECT_EQ(lfnKeyStrokesInSegment(), 5);
    EXPECT_GT(TimeOfLastKeystroke(), 0u);

    win::SendKeys("f");
    settle();
    UnsetHook();
    EXPECT_EQ(lfnKeyStrokesInSegment(), 6) << "the count saved when the hook went";
    setHook();
    EXPECT_EQ(lfnKeyStrokesInSegment(), 0);
}

// A word selected by Shift+Ctrl+Right, the chord's keys all in one millisecond as a quick
// typist's (or a tool's) come, then Delete through the real hook: only the word goes.
TEST_F(EditHook, DeleteAfterAShiftCtrlRightChordTakesOnlyTheSelectedWord) {
    word::StoryView* view = doc->ActiveWindow()->widget();
    ASSERT_TRUE(showTheEditWindow(view));
    setHook();
    select(kBodyStart, kBodyStart);
    std::optional<QKeyEvent> slot;   // each event where the one before it was
    const auto key = [&](QEvent::Type type, int code, Qt::KeyboardModifiers modifiers) {
        slot.emplace(type, code, modifiers);
        slot->setTimestamp(777);
        QApplication::sendEvent(view, &*slot);
        slot.reset();
    };
    const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
    key(QEvent::KeyPress, Qt::Key_Shift, {});
    key(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier);
    key(QEvent::KeyPress, Qt::Key_Right, both);
    key(QEvent::KeyRelease, Qt::Key_Right, both);
    key(QEvent::KeyRelease, Qt::Key_Control, both);
    key(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    ASSERT_EQ(app.Selection().Text(), "Body ");
    QTest::keyClick(view, Qt::Key_Delete);
    settle();
    EXPECT_EQ(text().left(18), "Header\ftext\fFooter");
}

// A run of Backspaces through the hook is one undo step; one after a move is the next.
TEST_F(EditHook, ARunOfBackspacesIsOneUndoStep) {
    setHook();
    select(16, 16);   // behind "Body text"
    for (int i = 0; i < 4; ++i) send(WM_HOOKAPI_BACKSPACE);
    EXPECT_EQ(text().left(19), "Header\fBody \fFooter");
    select(11, 11);
    send(WM_HOOKAPI_BACKSPACE);
    EXPECT_EQ(text().left(18), "Header\fBod \fFooter");
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(text().left(19), "Header\fBody \fFooter");
    ASSERT_TRUE(doc->Undo());
    EXPECT_EQ(text().left(23), "Header\fBody text\fFooter");
    EXPECT_EQ(app.Selection().Start(), 16);
}

TEST_F(EditHook, TheGraySectionAndKeyboardStopFlagsReachTheHook) {
    setHook();
    SetGraySectionStatus(true);
    SetStopKeyboardInput(false);
    EXPECT_TRUE(logs().contains("InSection = TRUE"));
    EXPECT_TRUE(logs().contains("StopKeyboardInput = FALSE"));
}

}  // namespace
}  // namespace hooktest

namespace hooktest {
namespace {

TEST(ReplacementText, ShownWhereTheSessionPlacesItAndLoadedOnce) {
    trace::ContextScope scope{transcription::libraryContext()};
    frmReplacementText& form = ShowReplacementTextForm(1440, 2880);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Quillon MT - Replacement Text");
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_DOUBLE_EQ(form.Left(), 1440);
    EXPECT_DOUBLE_EQ(form.Top(), 2880);
    EXPECT_DOUBLE_EQ(form.txtReplacementText().Top(), 60);
    EXPECT_EQ(form.txtReplacementText().BorderStyle(), 0);
    qint32 escape = 27;
    emit form.KeyDown(escape, 0);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(&ShowReplacementTextForm(0, 0), &form) << "the window stays loaded";
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace hooktest
