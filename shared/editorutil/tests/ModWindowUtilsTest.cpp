/*
 * Checks the window search, the move to screen coordinates and the change of foreground window on
 * windows that each test creates for itself. The Windows helper owns those windows and destroys
 * them when the test ends. Where the returned handle does not show which way the code went, the
 * test reads the trace lines captured at level 2, clearing them first where older lines could
 * mislead.
 */
#include "shared/editorutil/EditorWindowUtils.h"
#include "shared/editorutil/modForeGroundUtils.h"
#include "TraceCapture.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"

#include <gtest/gtest.h>

using win::HWND;

namespace {
struct Windows {
    std::vector<HWND> made;
    HWND make(const QString& className, const QString& caption, HWND parent = 0) {
        const HWND w = win::CreateWindowEx(0, className, caption, 0, QRect(10, 10, 200, 100), parent, &win::DefWindowProc);
        EXPECT_NE(w, 0u);
        made.push_back(w);
        return w;
    }
    ~Windows() {
        // The newest window goes first, so children are destroyed before their parents; IsWindow
        // passes over handles that are already gone.
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (win::IsWindow(*it)) win::DestroyWindow(*it);
    }
};
}  // namespace

TEST(ModWindowUtils, SearchesByClassCaptionAndThread) {
    testsupport::TempFolder folder;
    TraceCapture traces(folder, 2);
    Windows w;
    const HWND main = w.make("QuillonMainForm", "Quillon MT - Editor");
    const HWND frame = w.make("DocFrame", "Document", main);
    const HWND edit = w.make("_WwG", "", frame);
    // A second window of the same class, made later and directly under main; the search below must
    // still return the one inside frame.
    w.make("_WwG", "second", main);
    const HWND other = w.make("OtherForm", "Pending NOTE");

    using ModWindowUtils::hfnWindowByClassAndCaption;
    EXPECT_EQ(hfnWindowByClassAndCaption("_WwG", "", main, 0), edit);  // grandchildren are searched too
    EXPECT_EQ(hfnWindowByClassAndCaption("_wwg", "", main, 0), 0u);    // class names compare exactly
    EXPECT_EQ(hfnWindowByClassAndCaption("Missing", "", main, 0), 0u);
    // Captions, unlike class names, match in any case and in part: "pending note" and, further
    // down, "note" both find "Pending NOTE".
    EXPECT_EQ(hfnWindowByClassAndCaption("", "pending note", 0, 0), other);
    EXPECT_TRUE(traces.contains("Caption match: Pending NOTE (searching for pending note)"));
    EXPECT_EQ(hfnWindowByClassAndCaption("OtherForm", "note", 0, win::GetCurrentThreadId()), other);
    // The class exists, but the thread number is one off the windows' own thread, so the thread
    // filter alone rejects it.
    EXPECT_EQ(hfnWindowByClassAndCaption("OtherForm", "", 0, win::GetCurrentThreadId() + 1), 0u);
    EXPECT_TRUE(traces.contains("m_MatchInfo.type = 0x12. Calling EnumWindows"));

    traces.clear();
    // With neither class nor caption to match, the search returns 0, yet it still traces the
    // windows it passes, writing ***NONE for an empty caption.
    EXPECT_EQ(hfnWindowByClassAndCaption("", "", main, 0), 0u);
    EXPECT_TRUE(traces.contains("m_MatchInfo.type = 0x20. Calling EnumChildWindows"));
    EXPECT_TRUE(traces.contains("Class: DocFrame. Caption: Document."));
    EXPECT_TRUE(traces.contains("Class: _WwG. Caption: ***NONE."));
}

TEST(ModWindowUtils, MovesTakeTheTopBeforeTheLeft) {
    Windows w;
    const HWND combo = w.make("ComboBox", "Reason");
    // The unequal values reveal a swap: top 100 and left 20 must come back as x 20 and y 100.
    ModWindowUtils::MoveWindowToScreenCoordinates(combo, 100, 20, 150, 24, false);
    QRect rect;
    ASSERT_TRUE(win::GetWindowRect(combo, rect));
    EXPECT_EQ(rect, QRect(20, 100, 150, 24));
}

TEST(modForeGroundUtils, TheForegroundWindowStaysAndAnotherIsBroughtForward) {
    testsupport::TempFolder folder;
    TraceCapture traces(folder, 2);
    Windows w;
    const HWND first = w.make("FormA", "First");
    const HWND second = w.make("FormB", "Second");
    ASSERT_TRUE(modForeGroundUtils::ForceForegroundWindow(first, false));
    EXPECT_EQ(win::GetForegroundWindow(), first);
    traces.clear();
    // Minimized, the window still counts as the foreground one, so the next call leaves early with
    // true and does not restore it.
    win::ShowWindow(first, win::SW_MINIMIZE);
    EXPECT_TRUE(modForeGroundUtils::ForceForegroundWindow(first, true));
    EXPECT_TRUE(traces.contains("Window is already on top.  Exiting sub."));
    EXPECT_TRUE(win::IsIconic(first));  // nothing restored when it already had the foreground

    EXPECT_TRUE(modForeGroundUtils::ForceForegroundWindow(second, true));
    EXPECT_EQ(win::GetForegroundWindow(), second);
    EXPECT_TRUE(traces.contains("Current foreground window: First"));
    EXPECT_TRUE(traces.contains("Returning True.  On exit, ForeGroundWindow = Second"));
    EXPECT_EQ(modForeGroundUtils::sfnWindowText(w.make("Untitled", "")), "***NONE");
}
