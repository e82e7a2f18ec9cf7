// The window tree over the word stand-in's published windows.
#include "transcription/windows/cQNWindows.h"

#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

struct WindowTree : ::testing::Test {
    word::Application app;
    word::DocumentPtr doc = app.Documents().Add();
    cQNWindows windows;
};

TEST_F(WindowTree, FindsTheFrameTheEditWindowAndBothScrollBars) {
    app.SetCaption("Quillon Word");
    windows.setEditHighlightType(App_RangeHighlightType::vbrhThickVerticalLine);
    auto window = doc->ActiveWindow();
    ASSERT_FALSE(windows.InitializeWindowObjects(doc)) << windows.ErrorMessage().toStdString();
    EXPECT_EQ(windows.FrameWindowHandle(), window->hWnd());
    EXPECT_EQ(windows.EditWindowHandle(), window->editWindow());
    ASSERT_TRUE(windows.NorvaneEditWindow());
    EXPECT_EQ(windows.NorvaneEditWindow()->hWnd(), window->editWindow());
    EXPECT_EQ(windows.NorvaneEditWindow()->HighlightType(), App_RangeHighlightType::vbrhThickVerticalLine);
    EXPECT_NE(windows.hWndVerticalScrollBar(), 0u);
    EXPECT_NE(windows.hWndHorizontalScrollBar(), 0u);
    EXPECT_NE(windows.hWndVerticalScrollBar(), windows.hWndHorizontalScrollBar());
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
    ASSERT_TRUE(windows.NorvaneEditWindow());
    // The edit window is gone: the rebuild fails, and says so.
    win::DestroyWindow(window->editWindow());
    EXPECT_TRUE(windows.InitializeWindowObjects(doc));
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

TEST_F(WindowTree, AnEditWindowHandedOverIsTakenWithoutASearch) {
    windows.setEditWindowHandle(doc->ActiveWindow()->editWindow());
    ASSERT_TRUE(windows.NorvaneEditWindow());
    EXPECT_EQ(windows.NorvaneEditWindow()->ClassName(), "_WwG");
    EXPECT_EQ(windows.NorvaneEditWindow()->Level(), 3);
    EXPECT_EQ(windows.FrameWindowHandle(), 0u);
}

}  // namespace
