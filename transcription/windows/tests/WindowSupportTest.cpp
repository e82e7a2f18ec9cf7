// The window search, the assertion reporter, record views and the long-error window.
#include "transcription/windows/AppAssertAndTrace.h"
#include "transcription/windows/ModWindowSearch.h"
#include "transcription/windows/modArrayOwner.h"
#include "transcription/windows/modLongError.h"

#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/frmLongError.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextEdit>
#include <QTimer>

using namespace ModWindowUtils;

namespace {

// Windows made through make are remembered in creation order, so a test can stop at a failed
// assertion and TearDown still removes them.
struct Windows : ::testing::Test {
    std::vector<win::HWND> made;
    win::HWND make(const QString& className, const QString& caption, win::HWND parent = 0) {
        const win::HWND w = win::CreateWindowEx(0, className, caption, 0, QRect(), parent, &win::DefWindowProc);
        made.push_back(w);
        return w;
    }
    void TearDown() override {
        // Parents are made before their children, so walking backwards destroys children first;
        // IsWindow skips a handle whose window has already gone.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (win::IsWindow(*it)) win::DestroyWindow(*it);
    }
};

TEST_F(Windows, ClassIsMatchedByCaseAndCaptionIsNot) {
    const win::HWND frame = make("QnTestFrame", "Local_12.doc - Word Processor");
    const win::HWND document = make("QnTestDoc", "Local_12.doc", frame);
    const win::HWND edit = make("QnTestEdit", "", document);
    // A thread of 0 leaves the search open to any thread; the frame is found under its own
    // thread's id and missed under another.
    const win::DWORD thread = win::GetCurrentThreadId();
    EXPECT_EQ(hfnWindowByClassAndCaption("QnTestFrame", "", 0, 0), frame);
    EXPECT_EQ(hfnWindowByClassAndCaption("qntestframe", "", 0, 0), 0u);
    EXPECT_EQ(hfnWindowByClassAndCaption("QnTestFrame", "WORD PROCESSOR", 0, thread), frame);
    EXPECT_EQ(hfnWindowByClassAndCaption("QnTestFrame", "Word", 0, thread + 1000), 0u);
    EXPECT_EQ(hfnWindowByClassAndCaption("QnTestEdit", "", frame, 0), edit) << "descendants of the parent";
    EXPECT_EQ(hfnWindowByClassAndCaption("QnTestEdit", "", 0, 0), 0u) << "not a top-level window";
    // The edit window was made with an empty caption, so "none" matches the ***NONE it reads as,
    // again without regard to case.
    EXPECT_EQ(hfnWindowByClassAndCaption("QnTestEdit", "none", frame, 0), edit) << "no caption reads as ***NONE";
    EXPECT_EQ(hfnWindowByClassAndCaption("", "", 0, 0), 0u) << "a listing finds nothing";
    // Every fragment has to occur in the caption: both do here, while "spreadsheet" in the next
    // call is missing and turns the result to 0.
    EXPECT_EQ(hfnWindowByClassAndFuzzyCaption("QnTestFrame", QStringList{"local_12", "processor"}, 0, 0), frame);
    EXPECT_EQ(hfnWindowByClassAndFuzzyCaption("QnTestFrame", QStringList{"local_12", "spreadsheet"}, 0, 0), 0u);
    EXPECT_EQ(hfnWindowByClassAndFuzzyCaption("QnTestDoc", QString(), frame, 0), document);
    try {
        hfnWindowByClassAndFuzzyCaption("QnTestFrame", QStringList{}, 0, 0);
        ADD_FAILURE() << "an empty list is refused";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_TRUE(e.description().startsWith("hfnWindowWIthSpecifiedCaption passed an array of captions but array has no elements"));
    }
}

TEST_F(Windows, OnlyTheFirst79CharactersOfACaptionAreSearchedAndTheFirstMatchWins) {
    // 75 x's and "needle" make 81 characters; the first 79 end in "need", so "needle" is missed
    // here while "xxxnee", which ends at character 78, is found.
    const win::HWND first = make("QnTestLong", QString(75, u'x') + "needle");
    const win::HWND second = make("QnTestLong", "needle");
    EXPECT_EQ(hfnWindowByClassAndCaption("QnTestLong", "needle", 0, 0), second);
    EXPECT_EQ(hfnWindowByClassAndCaption("QnTestLong", "xxxnee", 0, 0), first);
    // An empty caption fits both windows of the class, so this shows which of them is returned.
    EXPECT_EQ(hfnWindowByClassAndCaption("QnTestLong", "", 0, 0), first);
}

TEST_F(Windows, TheUpperRightPlacementStandsAWidthAndATwentiethInFromTheScreensRight) {
    const win::HWND tracker = make("QnTestTracker", "Tracker");
    GetFullScreenMeasures();
    SetTopMostUpperRight(tracker, true, 400, 300);
    QRect rect;
    win::GetWindowRect(tracker, rect);
    // The width of 400 plus a twentieth of it, 20, gives 420, which leaves a gap of 20 between the
    // window and the right edge.
    EXPECT_EQ(rect.left(), FullScreenWidth() - 420);
    EXPECT_EQ(rect.top(), 0);
}

// The first assertion runs before a reporter is set and ends in a prompt, which the scripted
// prompts catch; the later ones go to the reporter lambda.
TEST(Assertions, AFailingOneGoesToTheReporterWhichMayAskForTheDebugger) {
    prompt::Scripted prompts;
    prompt::ServiceOverride over(prompts);
    AppAssertAndTrace::BugAssert(false, "no reporter");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("Error 53: File not found: AssertReporter"));

    struct Call {
        qint32 options, allowHalt;
        QByteArray message;
    };
    std::vector<Call> calls;
    // The reporter reads this by reference, so changing it between calls changes the next answer:
    // 0 carries on, 1 calls the debugger break.
    qint32 answer = 0;
    int breaks = 0;
    AppAssertAndTrace::setReporter([&](qint32 options, qint32 allowHalt, const QByteArray& message) {
        calls.push_back({options, allowHalt, message});
        return answer;
    });
    AppAssertAndTrace::setDebuggerBreak([&] { ++breaks; });
    AppAssertAndTrace::BugAssert(true, "holds");
    EXPECT_TRUE(calls.empty());
    AppAssertAndTrace::BugAssert(false, "the list is empty");
    answer = 1;
    AppAssertAndTrace::CallAssert(false, 0, "again");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].allowHalt, 1);
    EXPECT_EQ(calls[0].message, "the list is empty");
    // Two assertions failed, but only the second was answered with 1.
    EXPECT_EQ(breaks, 1);
    // Both lambdas hold references to locals of this test, so they must be removed before it
    // returns.
    AppAssertAndTrace::setReporter({});
    AppAssertAndTrace::setDebuggerBreak({});
}

TEST(RecordViews, AViewIsSetUpOnceAndReadsTheRecordInPlace) {
    struct Pair {
        qint32 a, b;
    } record{1, 2};
    modArrayOwner::RecordView<Pair> view;
    modArrayOwner::InitArrayOwner(view, 8, 0, false);
    // The view is already set up, so this call returns early: the size stays 8, not 32, and
    // freeData stays false.
    modArrayOwner::InitArrayOwner(view, 32, 0, true);
    EXPECT_EQ(view.elementSize, 8);
    EXPECT_FALSE(view.freeData);
    // Setting up does not touch the data pointer; record may only be called after point has given
    // it an address.
    view.point(quintptr(&record));
    view.record().b = 5;
    EXPECT_EQ(record.b, 5);
}

TEST(LongError, TheTextIsShownAfterALineBreakInAModalTopMostWindow) {
    QString shown;
    // ShowLongError blocks in the form's event loop, so the timer is queued beforehand and fires
    // inside that loop. Clicking OK there is what lets the call return.
    QTimer::singleShot(0, [&] {
        if (auto* form = qobject_cast<frmLongError*>(QApplication::activeModalWidget())) {
            shown = form->txtError()->toPlainText();
            form->cmdOK_Click();
        }
    });
    modLongError::ShowLongError("You lack the right to open this dictation.");
    // The form is given "\r\n" before the text; the text box hands it back as a single "\n".
    EXPECT_EQ(shown, "\nYou lack the right to open this dictation.");
}

}  // namespace
