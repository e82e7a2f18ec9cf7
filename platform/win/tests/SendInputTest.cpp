/*
 * Checks the SendKeys notation in two stages: first the list of key strokes that a text turns
 * into, then what arrives when the strokes are sent to a focused window or a Qt field. Sent keys
 * are queued, so the delivery tests process events before they compare.
 */
#include "platform/win/Input.h"
#include "platform/win/SendInput.h"
#include "platform/win/Windows.h"
#include "platform/runtime/Error.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>

using namespace win;

namespace {

// Writes a press as + and a release as -, followed by the virtual key code in two hex digits, so
// "a" reads "+41 -41". Order is kept, which shows how modifiers enclose their keys.
QString strokes(const QString& keys) {
    QStringList out;
    for (const KEYBDINPUT& k : keyStrokesFor(keys))
        out << QStringLiteral("%1%2").arg(k.dwFlags & KEYEVENTF_KEYUP ? "-" : "+").arg(k.wVk, 2, 16, QChar('0'));
    return out.join(' ');
}

}  // namespace

TEST(SendKeys, TheNotationBecomesKeyStrokes) {
    // A modifier before a group is held once around all of it. Braces make + literal, yet it still
    // needs Shift (10) around its key (bb).
    const struct {
        const char* keys;
        const char* strokes;
    } cases[] = {
        {"a", "+41 -41"},
        {"A", "+10 +41 -41 -10"},                      // a capital needs Shift
        {"+a", "+10 +41 -41 -10"},
        {"^(ab)", "+11 +41 -41 +42 -42 -11"},          // Ctrl over the group
        {"%{F4}", "+12 +73 -73 -12"},
        {"~{ENTER}", "+0d -0d +0d -0d"},
        {"{+}{[}{]}", "+10 +bb -bb -10 +db -db +dd -dd"},
        {"{LEFT 3}", "+25 -25 +25 -25 +25 -25"},
        {"{pgdn}", "+22 -22"},
    };
    for (const auto& c : cases) EXPECT_EQ(strokes(c.keys), QString(c.strokes)) << c.keys;
    // Malformed text must throw, not yield the strokes read so far; a normal return is reported by
    // ADD_FAILURE.
    for (const char* bad : {"{ENTER", "{NOPE}", "+", "(a", "a)", "]", "{LEFT x}", "é"}) {
        try {
            keyStrokesFor(bad);
            ADD_FAILURE() << bad;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), 5) << bad;
        }
    }
}

TEST(SendKeys, KeysReachTheFocusedWindowAsTypedText) {
    testsupport::TempFolder folder;
    QString typed;
    QList<UINT> system;
    // The callback records into locals by reference, so the window is destroyed before they go.
    const HWND edit = CreateWindowEx(0, QStringLiteral("Edit"), QStringLiteral("Edit"), WS_VISIBLE, {}, 0,
                                     [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                                         if (m == WM_CHAR) typed += QChar(char16_t(w));
                                         if (m == WM_SYSKEYDOWN) system << UINT(w);
                                         return DefWindowProc(h, m, w, l);
                                     });
    EXPECT_EQ(SendInput({KEYBDINPUT{}}), 0u);  // nothing has the focus yet
    SetFocus(edit);
    SendKeys(QStringLiteral("Hi {+}1~%{F4}"));
    QCoreApplication::processEvents();  // the keys are queued input
    EXPECT_EQ(typed, QStringLiteral("Hi +1\r"));
    // Alt+F4 arrives as a system key and adds no character; the Alt press itself is not listed.
    EXPECT_EQ(system, QList<UINT>{UINT(vk::F1 + 3)});
    DestroyWindow(edit);
}

TEST(SendKeys, AFocusedFieldOfAFormGetsThemAsKeyEvents) {
    QLineEdit field;
    field.show();
    field.activateWindow();
    field.setFocus();
    QCoreApplication::processEvents();
    if (QGuiApplication::focusObject() != &field) GTEST_SKIP() << "no keyboard focus on this platform";
    int keyDowns = 0;
    const HHOOK hook = SetWindowsHookEx(WH_KEYBOARD, [&](int, WPARAM, LPARAM l) -> LRESULT {
        // Bit 31 is set on a release, so this counts presses.
        if (!(l & (LPARAM(1) << 31))) ++keyDowns;
        return 0;
    }, 0, 0);
    SendKeys(QStringLiteral("Dr. Smith{BACKSPACE}"));
    QCoreApplication::processEvents();
    EXPECT_EQ(field.text(), QStringLiteral("Dr. Smit"));
    // Nine characters and Backspace make 10; Shift for D and S may add more.
    EXPECT_GE(keyDowns, 10);  // the hooks see them as typed keys
    UnhookWindowsHookEx(hook);
}
