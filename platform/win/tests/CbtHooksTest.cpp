/*
 * Drives windows through creation, activation, focus, minimising and destruction and checks what a
 * CBT hook of the same thread is told, in what order, and that a nonzero answer stops a step. A
 * recorder hooks the current thread and turns the calls it knows into lines of text, which the
 * tests compare with the expected list. Some steps come from direct window calls, others from Qt
 * events sent to plain objects that have a window made for them. The last test uses no hook: it
 * replaces a window procedure and checks the activation messages that reach both procedures.
 */
#include "platform/win/CbtHooks.h"
#include "platform/win/Components.h"
#include "platform/win/Input.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>

using namespace win;

namespace {

// What a CBT hook of this thread hears, one line a step.
class Recorder {
public:
    // Steps are heard only from here on, so each test makes its recorder before its first window.
    // The callback holds this pointer, so the recorder has to stay in place until its destructor
    // has unhooked it.
    Recorder() {
        m_hook = SetWindowsHookEx(WH_CBT, [this](int code, WPARAM w, LPARAM l) { return hear(code, w, l); }, 0,
                                  GetCurrentThreadId());
    }
    ~Recorder() { UnhookWindowsHookEx(m_hook); }
    QStringList lines;
    // Hook codes start at zero, so -1 matches none of them and every step is let through.
    int refuse = -1;  // a code to answer nonzero for

private:
    // The line is written before the answer is chosen, so a refused step is recorded as well. A
    // refusal returns at once and is not passed on to the next hook.
    LRESULT hear(int code, WPARAM w, LPARAM l) {
        const HWND hwnd = HWND(w);
        switch (code) {
        case HCBT_CREATEWND: {
            const auto* cbt = reinterpret_cast<const CBT_CREATEWND*>(l);
            lines << QStringLiteral("create %1 style %2").arg(cbt->lpcs->lpszName).arg(quint32(cbt->lpcs->style), 0, 16);
            break;
        }
        case HCBT_ACTIVATE: {
            const auto* a = reinterpret_cast<const CBTACTIVATESTRUCT*>(l);
            lines << QStringLiteral("activate %1 by %2").arg(GetWindowText(hwnd), a->fMouse ? "mouse" : "keyboard");
            break;
        }
        case HCBT_SETFOCUS:
            // The window gaining the focus comes in w and the one losing it in l. With no window
            // losing it the text after "from" is empty.
            lines << QStringLiteral("focus %1 from %2").arg(GetWindowText(hwnd), GetWindowText(HWND(l)));
            break;
        // The show command is the low word of l, so a minimise is written as 6, the value of
        // SW_MINIMIZE.
        case HCBT_MINMAX: lines << QStringLiteral("minmax %1 %2").arg(GetWindowText(hwnd)).arg(l & 0xFFFF); break;
        case HCBT_DESTROYWND: lines << QStringLiteral("destroy %1").arg(GetWindowText(hwnd)); break;
        default: break;
        }
        const LRESULT answer = code == refuse ? 1 : 0;
        return answer ? answer : CallNextHookEx(m_hook, code, w, l);
    }
    HHOOK m_hook = 0;
};

// The procedure notes each message before the default handling. It keeps the bare pointer, so a
// list passed in must outlive the window.
HWND window(const QString& caption, LONG style, QList<UINT>* messages = nullptr) {
    return CreateWindowEx(0, QStringLiteral("#32770"), caption, style, QRect(10, 10, 200, 100), 0,
                          [messages](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                              if (messages) *messages << m;
                              return DefWindowProc(h, m, w, l);
                          });
}

}  // namespace

TEST(CbtHooks, AHookSeesADialogCreatedActivatedFocusedAndDestroyed) {
    testsupport::TempFolder folder;
    Recorder hook;
    const HWND main = window(QStringLiteral("Quillon MT"), WS_VISIBLE);
    // The three style bits add up to the hexadecimal number expected below: 80000000 for the
    // popup, 400000 for the dialog frame and 80 for the modal frame give 80400080.
    const HWND dialog = window(QStringLiteral("Save As"), WS_POPUP | DS_MODALFRAME | WS_DLGFRAME);
    ASSERT_NE(dialog, 0u);
    // No mouse press comes before this call, so the activation counts as one by the keyboard.
    SetForegroundWindow(dialog);
    SetFocus(main);
    SetFocus(dialog);
    ShowWindow(dialog, SW_MINIMIZE);
    DestroyWindow(dialog);
    EXPECT_EQ(hook.lines, (QStringList{"create Quillon MT style 10000000", "create Save As style 80400080",
                                       "activate Save As by keyboard", "focus Quillon MT from ",
                                       "focus Save As from Quillon MT", "minmax Save As 6", "destroy Save As"}));
    // Destroyed after the comparison, so that its own destroy line is not among those expected.
    DestroyWindow(main);
}

TEST(CbtHooks, ANonzeroAnswerPreventsTheStep) {
    testsupport::TempFolder folder;
    Recorder hook;
    hook.refuse = HCBT_CREATEWND;
    EXPECT_EQ(window(QStringLiteral("Refused"), 0), 0u);
    EXPECT_EQ(FindWindow(QString(), QStringLiteral("Refused")), 0u);
    hook.refuse = HCBT_DESTROYWND;
    // Only destruction is refused now, so this creation goes through.
    const HWND kept = window(QStringLiteral("Kept"), 0);
    EXPECT_FALSE(DestroyWindow(kept));
    EXPECT_TRUE(IsWindow(kept));
    hook.refuse = HCBT_SETFOCUS;
    EXPECT_EQ(SetFocus(kept), 0u);
    EXPECT_NE(GetFocus(), kept);
    // The refusal has to be lifted first, or this window would outlive the test.
    hook.refuse = -1;
    DestroyWindow(kept);
    EXPECT_FALSE(IsWindow(kept));
}

TEST(CbtHooks, AFormBroughtForwardIsActivatedByTheMouseOrTheKeyboard) {
    testsupport::TempFolder folder;
    Recorder hook;
    QObject form;
    form.setProperty("windowTitle", QStringLiteral("Header Editor"));
    // The caption comes from the object's windowTitle property, which must be set before this
    // call.
    ASSERT_NE(CreateWindowForObject(&form, QStringLiteral("ThunderRT6FormDC"), 0), 0u);
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &press);
    // The same event is sent twice: while the button is still down it counts as an activation by
    // the mouse, after the release as one by the keyboard.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activate);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &release);
    QCoreApplication::sendEvent(&form, &activate);  // Alt+Tab back to it
    EXPECT_EQ(hook.lines.mid(1), (QStringList{"activate Header Editor by mouse", "activate Header Editor by keyboard"}));

    // The user moves into a field of another form, then to a second field of it.
    QObject contacts;
    contacts.setProperty("windowTitle", QStringLiteral("Contacts"));
    ASSERT_NE(CreateWindowForObject(&contacts, QStringLiteral("ThunderRT6FormDC"), 0), 0u);
    QObject field(&contacts), otherField(&contacts);
    hook.lines.clear();
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(&form, &focusIn);
    QCoreApplication::sendEvent(&field, &focusIn);
    QCoreApplication::sendEvent(&otherField, &focusIn);
    // The first line, dropped here, is the focus entering the form. A field counts as the window
    // of the form it belongs to, so going on to the second field adds no line.
    EXPECT_EQ(hook.lines.mid(1), (QStringList{"focus Contacts from Header Editor"}));
}

TEST(Windows, TopLevelWindowsHearWhenTheApplicationIsLeftAndEntered) {
    testsupport::TempFolder folder;
    QList<UINT> messages;
    const HWND main = window(QStringLiteral("Quillon MT"), WS_VISIBLE, &messages);
    QList<WPARAM> activateApp;
    WNDPROC previous;
    // The lambda holds the variable by reference and reads it only when a message arrives, by
    // which time the assignment has been made.
    previous = SetWindowProc(main, [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_ACTIVATEAPP) activateApp << w;
        return CallWindowProc(previous, h, m, w, l);  // the replaced procedure still hears everything
    });
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(activateApp, (QList<WPARAM>{FALSE, TRUE}));
    // Two messages in the first list show that the replacement passed both on to the procedure it
    // replaced.
    EXPECT_EQ(messages.count(WM_ACTIVATEAPP), 2);
    EXPECT_EQ(GetWindowLong(main, GWL_HINSTANCE), LONG(moduleInstance));
    DestroyWindow(main);
}
