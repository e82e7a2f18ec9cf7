// The window tree over the word stand-in's published windows.
#include "transcription/windows/cQNWindows.h"

#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "tests/support/TempFolder.h"
#include "transcription/windows/TranscriptionContext.h"

#include <gtest/gtest.h>

namespace {

// The document comes from app, so app has to be declared first. The window object starts empty and
// finds nothing until a test builds it or hands it a handle.
struct WindowTree : ::testing::Test {
    word::Application app;
    word::DocumentPtr doc = app.Documents().Add();
    cQNWindows windows;
};

TEST_F(WindowTree, FindsTheFrameTheEditWindowAndBothScrollBars) {
    app.SetCaption("Quillon Word");
    // Set before the build, because the edit window's wrapper is expected to carry this type as
    // soon as it has been built.
    windows.setEditHighlightType(App_RangeHighlightType::vbrhThickVerticalLine);
    auto window = doc->ActiveWindow();
    // InitializeWindowObjects answers true on failure, hence the ASSERT_FALSE on a build that
    // should succeed.
    ASSERT_FALSE(windows.InitializeWindowObjects(doc)) << windows.ErrorMessage().toStdString();
    EXPECT_EQ(windows.FrameWindowHandle(), window->hWnd());
    EXPECT_EQ(windows.EditWindowHandle(), window->editWindow());
    ASSERT_TRUE(windows.NorvaneEditWindow());
    EXPECT_EQ(windows.NorvaneEditWindow()->hWnd(), window->editWindow());
    EXPECT_EQ(windows.NorvaneEditWindow()->HighlightType(), App_RangeHighlightType::vbrhThickVerticalLine);
    EXPECT_NE(windows.hWndVerticalScrollBar(), 0u);
    EXPECT_NE(windows.hWndHorizontalScrollBar(), 0u);
    EXPECT_NE(windows.hWndVerticalScrollBar(), windows.hWndHorizontalScrollBar());
    // The list is depth-first from the frame: index 0 is the frame at level 1, index 1 the
    // document window at level 2.
    EXPECT_EQ(windows.WindowObject(0), windows.NorvaneFrameWindow());
    EXPECT_EQ(windows.NorvaneFrameWindow()->Level(), 1);
    EXPECT_EQ(windows.NorvaneFrameWindow()->ClassName(), "OpusApp");
    // Frame, document window, edit window and two scroll bars.
    EXPECT_EQ(windows.NumWindows(), 5);
    EXPECT_EQ(windows.WindowObject(1)->ClassName(), "_WwB");
    EXPECT_EQ(windows.WindowObject(1)->Level(), 2);
}

TEST_F(WindowTree, ARebuildStartsCleanSoAnEarlierEditWindowNeverMakesItSucceed) {
    auto window = doc->ActiveWindow();
    ASSERT_FALSE(windows.InitializeWindowObjects(doc));
    // Makes sure the first build did set an edit window; otherwise finding none after the rebuild
    // would prove nothing about the reset.
    ASSERT_TRUE(windows.NorvaneEditWindow());
    // The edit window is gone: the rebuild fails, and says so.
    win::DestroyWindow(window->editWindow());
    EXPECT_TRUE(windows.InitializeWindowObjects(doc));
    // Error 2 means the frame was found but no edit window below it; error 1, further down, means
    // that the frame itself is missing.
    EXPECT_EQ(windows.ErrorNumber(), 2);
    EXPECT_EQ(windows.ErrorMessage(), "Unable to locate window handle for Quillon MT Editor");
    EXPECT_FALSE(windows.NorvaneEditWindow());
    EXPECT_EQ(windows.EditWindowHandle(), 0u);
    // No frame at all.
    win::DestroyWindow(window->hWnd());
    EXPECT_TRUE(windows.InitializeWindowObjects(doc));
    EXPECT_EQ(windows.ErrorNumber(), 1);
    EXPECT_EQ(windows.ErrorMessage(), "Unable to locate window handle for Quillon MT Word Window");
    EXPECT_FALSE(windows.NorvaneFrameWindow());
}

// The setter builds the wrapper straight from the handle, with level 3, the edit window's depth
// below frame and document window. No tree is walked, so the frame handle stays 0.
TEST_F(WindowTree, AnEditWindowHandedOverIsTakenWithoutASearch) {
    windows.setEditWindowHandle(doc->ActiveWindow()->editWindow());
    ASSERT_TRUE(windows.NorvaneEditWindow());
    EXPECT_EQ(windows.NorvaneEditWindow()->ClassName(), "_WwG");
    EXPECT_EQ(windows.NorvaneEditWindow()->Level(), 3);
    EXPECT_EQ(windows.FrameWindowHandle(), 0u);
}

}  // namespace

namespace {

// The tree with the library's logs in a temporary folder, made before the word processor.
struct LoggedWindowTree : ::testing::Test {
    // Declared first and so destroyed last: the folder is still there when the destructor puts the
    // log settings back.
    testsupport::TempFolder temp;
    // A reference to the library's own trace state, not a copy, so changes made here affect what
    // the window code logs.
    modAppTrace::ModuleState& logs = transcription::libraryContext().appTrace();
    // Copied before the constructor body changes the path and level; the destructor writes it back
    // so that later tests do not inherit them.
    modAppTrace::ModuleState saved = logs;
    word::Application app;
    word::DocumentPtr doc = app.Documents().Add();
    cQNWindows windows;
    LoggedWindowTree() {
        logs.detailLogPath = temp.file("detail.log");
        logs.traceLevel = 2;
    }
    ~LoggedWindowTree() override { logs = saved; }
    QString detail() const { return QString::fromUtf8(temp.read("detail.log")); }
};

TEST_F(LoggedWindowTree, PlacementsOfListedWindowsAndAnIndexWithoutOne) {
    ASSERT_FALSE(windows.InitializeWindowObjects(doc));
    // Starts as true, so the check below shows that a successful call really clears it.
    bool failed = true;
    PlacementKit::Placement* frame = windows.GetPlacementKit(0, failed);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(failed);
    QRect rect;
    win::GetWindowRect(windows.FrameWindowHandle(), rect);
    EXPECT_EQ(frame->hWnd(), windows.FrameWindowHandle());
    EXPECT_EQ(frame->NormalPosition(), rect);
    // 1 is SW_SHOWNORMAL; the window is neither minimized nor maximized, so its normal position
    // equals its current rectangle.
    EXPECT_EQ(frame->ShowCmd(), 1);
    EXPECT_EQ(windows.GetPlacementKit(2, failed), frame) << "every call answers the same object";
    // The second call has overwritten the object behind the same pointer: frame now describes the
    // edit window. A caller must take what it needs before asking for another index.
    EXPECT_EQ(frame->hWnd(), windows.EditWindowHandle());

    // The list holds five windows, 0 to 4, so 40 is out of range: the answer is null, the flag is
    // true and the message names the index, while the error number stays 0.
    EXPECT_EQ(windows.GetPlacementKit(40, failed), nullptr);
    EXPECT_TRUE(failed);
    EXPECT_EQ(windows.ErrorMessage(), "Error in GetPlacementKit for Window: 40");
    EXPECT_EQ(windows.ErrorNumber(), 0);
    win::DestroyWindow(windows.EditWindowHandle());
    EXPECT_EQ(windows.GetPlacementKit(2, failed), nullptr) << "a window that has gone";
    // EditWindowHandle is a stored value and keeps the old handle after the window is destroyed,
    // so it can still be compared with the placement read earlier.
    EXPECT_EQ(frame->hWnd(), windows.EditWindowHandle()) << "the last placement read stays";
}

TEST_F(LoggedWindowTree, ValidationNamesTheWindowThatHasGone) {
    ASSERT_FALSE(windows.InitializeWindowObjects(doc));
    EXPECT_FALSE(windows.ValidateAllWindows());
    win::DestroyWindow(windows.EditWindowHandle());
    // True means the window failed to validate. 1400 is the Windows error for an invalid window
    // handle, and the message names the class of the window concerned.
    EXPECT_TRUE(windows.ValidateWindow(windows.NorvaneEditWindow()));
    EXPECT_EQ(windows.ErrorMessage(), "ValidateRect error: 1400 on window: _WwG");
    EXPECT_FALSE(windows.ValidateWindow(windows.NorvaneFrameWindow()));
    // One window that has gone is enough to fail the whole list, although the frame still
    // validates.
    EXPECT_TRUE(windows.ValidateAllWindows());
}

TEST_F(LoggedWindowTree, TheReportListsEveryWindowOnlyAtTheHeavyDebugLevel) {
    ASSERT_FALSE(windows.InitializeWindowObjects(doc));
    windows.ReportOnAllWordWindows();
    // The fixture's level 2 is too low for the report; at level 4 the same call writes its lines.
    EXPECT_FALSE(detail().contains("cQNWindows.ReportOnAllWordWindows"));
    logs.traceLevel = 4;
    windows.ReportOnAllWordWindows();
    // The handle is expected in upper-case hexadecimal without a prefix, and windows are numbered
    // from 0, so Window 4 below is the last of the five.
    const QString frameLine = QStringLiteral("cQNWindows.ReportOnAllWordWindows: Window 0. Caption: %1 ... Class: OpusApp ... Handle = %2 ... IsWindow = 1")
                                  .arg(windows.NorvaneFrameWindow()->Caption(), QString::number(windows.FrameWindowHandle(), 16).toUpper());
    EXPECT_TRUE(detail().contains(frameLine)) << detail().toStdString();
    EXPECT_TRUE(detail().contains("cQNWindows.ReportOnAllWordWindows: Window 4. "));
    {
        // Puts the library's context in force for the call, so the trace lines of the destruction
        // reach the detail log read below.
        trace::ContextScope library(transcription::libraryContext());
        windows.DestroyGenericWindows();
    }
    EXPECT_TRUE(detail().contains("DestroyGenericWindows: Destroying window 0. Caption: "));
}

}  // namespace
