#include "ComponentFixture.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Windows.h"
#include "platform/win/Processes.h"
#include "shared/clientutil/ModWindowUtils.h"

#include <gtest/gtest.h>

#include <optional>

using namespace win;

namespace {

// A window of this thread with the given style, shown when asked.
struct Window {
    HWND hwnd;
    Window(const QString& caption, LONG style, bool visible, HWND parent = 0)
        : hwnd(CreateWindowEx(0, "TestClass", caption, style, QRect(10, 20, 300, 200), parent,
                              [](HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); })) {
        if (visible) ShowWindow(hwnd, SW_SHOW);
    }
    ~Window() {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
};

class WindowUtils : public ::testing::Test {
protected:
    clientutiltest::ComponentFixture component;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted{prompts};
};

TEST_F(WindowUtils, AVisibleModalFrameAnywhereMakesTheThreadModal) {
    {
        Window plain("Plain", 0, true);
        Window child("Child", WS_CHILD, true, plain.hwnd);
        EXPECT_FALSE(ModWindowUtils::CurrentThreadContainsModalWindows());
        Window hiddenDialog("Hidden dialog", DS_MODALFRAME, false);
        EXPECT_FALSE(ModWindowUtils::CurrentThreadContainsModalWindows());
        Window dialog("Dialog", DS_MODALFRAME, true);
        EXPECT_TRUE(ModWindowUtils::CurrentThreadContainsModalWindows());
    }
    Window host("Host", 0, true);
    Window edit("Edit", WS_CHILD | DS_MODALFRAME, true, host.hwnd);  // the bit counts whatever the class
    EXPECT_TRUE(ModWindowUtils::CurrentThreadContainsModalWindows());
    EXPECT_TRUE(component.log().contains("Found a Modal Window, hWnd #" + QString::number(edit.hwnd)));
}

TEST_F(WindowUtils, TwoComponentsOfOneThreadEachSeeOnlyTheirOwnWindows) {
    trace::Context editor("QuillonMTV10", "QuillonMT");
    std::optional<Window> editorDialog, editorMain;
    {
        trace::ContextScope as(editor);
        editorMain.emplace("Quillon MT", 0, true);
        editorDialog.emplace("Options", DS_MODALFRAME, true);
        EXPECT_TRUE(ModWindowUtils::CurrentThreadContainsModalWindows());
    }
    // The state object shares the thread but not the editor's dialog.
    Window login("Login", 0, true);
    EXPECT_FALSE(ModWindowUtils::CurrentThreadContainsModalWindows());
    EXPECT_TRUE(ModWindowUtils::HideWindowsInCurrentThread());
    EXPECT_FALSE(IsWindowVisible(login.hwnd));
    EXPECT_TRUE(IsWindowVisible(editorMain->hwnd));
    EXPECT_TRUE(IsWindowVisible(editorDialog->hwnd));
    ModWindowUtils::RestoreWindowsInCurrentThread();
    EXPECT_TRUE(IsWindowVisible(login.hwnd));
    {
        trace::ContextScope as(editor);
        editorDialog.reset();
        EXPECT_FALSE(ModWindowUtils::CurrentThreadContainsModalWindows());
        editorMain.reset();
    }
}

TEST_F(WindowUtils, HiddenWindowsComeBackInOrder) {
    Window first("First", 0, true);
    Window second("Second", 0, true);
    Window child("Child", WS_CHILD, true, first.hwnd);
    Window hidden("Hidden", 0, false);
    ModWindowUtils::RestoreWindowsInCurrentThread();  // nothing hidden yet: only traces
    EXPECT_TRUE(ModWindowUtils::HideWindowsInCurrentThread());
    EXPECT_FALSE(IsWindowVisible(first.hwnd));
    EXPECT_FALSE(IsWindowVisible(second.hwnd));
    const QString log = component.log();
    EXPECT_TRUE(log.contains("Not Hiding hWnd #" + QString::number(child.hwnd)));
    EXPECT_TRUE(log.contains("Not Hiding hWnd #" + QString::number(hidden.hwnd)));
    ModWindowUtils::RestoreWindowsInCurrentThread();
    EXPECT_TRUE(IsWindowVisible(first.hwnd));
    EXPECT_TRUE(IsWindowVisible(child.hwnd));
    EXPECT_FALSE(IsWindowVisible(hidden.hwnd));
    EXPECT_LT(component.log().indexOf("Restoring hWnd #" + QString::number(first.hwnd)),
              component.log().indexOf("Restoring hWnd #" + QString::number(second.hwnd)));

    // A second hide starts a new list: what the first hid stays hidden.
    ModWindowUtils::HideWindowsInCurrentThread();
    ShowWindow(first.hwnd, SW_SHOW);
    ModWindowUtils::HideWindowsInCurrentThread();
    ModWindowUtils::RestoreWindowsInCurrentThread();
    EXPECT_TRUE(IsWindowVisible(first.hwnd));
    EXPECT_FALSE(IsWindowVisible(second.hwnd));
}

TEST_F(WindowUtils, CaptionsClassesAndPlacement) {
    Window named(QString(100, 'c'), 0, true);
    Window unnamed("", 0, true);
    EXPECT_EQ(ModWindowUtils::sfnWindowText(named.hwnd), QString(79, 'c'));
    EXPECT_EQ(ModWindowUtils::sfnWindowText(unnamed.hwnd), "***NONE");
    EXPECT_EQ(ModWindowUtils::sfnWindowClassName(named.hwnd), "TestClass");
    EXPECT_EQ(ModWindowUtils::sfnWindowClassName(0x7fffff), "");
    QString withNull = QString("abc") + QChar(0) + "def";
    EXPECT_EQ(ModWindowUtils::StripNulls(withNull), "abc");
    EXPECT_EQ(withNull, "abc");

    ModWindowUtils::SetTopMost(named.hwnd, true);
    EXPECT_TRUE(GetWindowLong(named.hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    ModWindowUtils::PutWindowOnTop(named.hwnd);
    EXPECT_FALSE(GetWindowLong(named.hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    ModWindowUtils::SetTopMostUpperLeft(named.hwnd, true);
    QRect rect;
    GetWindowRect(named.hwnd, rect);
    EXPECT_EQ(rect.topLeft(), QPoint(0, 0));
    EXPECT_EQ(rect.size(), QSize(300, 200));
    ModWindowUtils::MaximizeWindow(named.hwnd);
    EXPECT_TRUE(IsZoomed(named.hwnd));
    ModWindowUtils::PutWindowOnTop(0x7fffff);
    ModWindowUtils::MaximizeWindow(0x7fffff);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(WindowUtils, ARefusedDialogIsExplained) {
    Window dialog("Quillon Login", DS_MODALFRAME, true);
    Window inner("Password", WS_CHILD, true, dialog.hwnd);
    ModWindowUtils::HandleModalWindowError("Location Change");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text,
              "Windows is waiting for you to respond to another open dialog.\r\n"
              "Please respond to that dialog before displaying the Location Change dialog.");
    EXPECT_EQ(prompts.shown()[0].title, "Quillon Warning");
    EXPECT_EQ(prompts.shown()[0].style, 4096);
    const QString log = component.log();
    EXPECT_TRUE(log.contains("Top level Class: TestClass(*** MODAL *** Title: Quillon Login"));
    EXPECT_TRUE(log.contains("    Child Class: TestClass( Title: Password"));
}

TEST_F(WindowUtils, FullScreenMeasuresAreKept) {
    ModWindowUtils::GetFullScreenMeasures();
    EXPECT_GT(ModWindowUtils::FullScreenHeight(), 0);
    EXPECT_GT(ModWindowUtils::FullScreenWidth(), 0);
}

}  // namespace
