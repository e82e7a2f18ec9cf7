/*
 * Subclasses a small hidden window and turns the command messages it receives into calls on the
 * chooser window. LoadMessageWindow creates the window and installs NewWindowProc through
 * SetWndProc; ResetWindowProc undoes that when the window closes. The handle, the previous
 * procedure and the target live in the current trace context, so these functions rely on the same
 * context being current. A command reaches the chooser only after RepostMessage finds that it need
 * not wait.
 */
#include "templates/chooser/modChooserWndProc.h"

#include "platform/com/CallDepth.h"
#include "platform/win/Timers.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "templates/chooser/FrmTemplateChooser.h"
#include "templates/chooser/TemplateErrors.h"

#include <QPointer>

namespace templates {
namespace modChooserWndProc {
namespace {

constexpr const char* mod = "modChooserWndProc";
constexpr win::DWORD repostLimitMs = 2000;

struct State {
    win::HWND m_hwndSubclassed = 0;
    win::WNDPROC m_lpfnPrevWndProc;
    // Turns null by itself once the chooser window is destroyed, so a command that arrives later
    // is ignored.
    QPointer<FrmTemplateChooser> chooserWindow;
};

State& state() { return trace::current().module<State>(); }

void trace(const QString& text) { modAppTrace::GlobalTrace(QStringLiteral("modChooserWndProc"), text); }

}  // namespace

void SetWndProc(win::HWND& hwnd, FrmTemplateChooser* chooserWindow) {
    logged(mod, "SetWndProc", [&](qint32&) {
        State& s = state();
        s.m_hwndSubclassed = hwnd;
        s.chooserWindow = chooserWindow;
        s.m_lpfnPrevWndProc = win::SetWindowProc(hwnd, NewWindowProc);
    });
}

void ResetWindowProc() {
    logged(mod, "ResetWindowProc", [&](qint32&) {
        State& s = state();
        if (s.m_lpfnPrevWndProc) win::SetWindowProc(s.m_hwndSubclassed, s.m_lpfnPrevWndProc);
    });
}

win::LRESULT NewWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    win::LRESULT result = 0;
    logged(mod, "NewWindowProc", [&](qint32&) {
        State& s = state();
        if (RepostMessage(msg)) {
            // RepostTimeOut writes the first refusal's tick count into this lParam and the repost
            // carries it on, so the wait is counted from the first try, not the last.
            if (!RepostTimeOut(lParam)) {
                trace(QStringLiteral("Reposting message %1").arg(msg));
                win::PostMessage(hwnd, msg, wParam, lParam);
            } else {
                trace(QStringLiteral("Halting repost of %1 due to timeout.").arg(msg));
            }
            return;
        }
        FrmTemplateChooser* window = s.chooserWindow;
        switch (msg) {
        case win::WM_CLOSE: {
            trace(QStringLiteral("Closing window"));
            const win::WNDPROC previous = s.m_lpfnPrevWndProc;
            // The previous procedure goes back in place before it handles the close, so messages
            // the close itself causes no longer pass through here.
            ResetWindowProc();
            result = win::CallWindowProc(previous, hwnd, msg, wParam, lParam);
            return;
        }
        case WM_CHOOSER_CANCEL:
            trace(QStringLiteral("Received CANCEL message from TemplateChooserAddin"));
            if (window) window->HandleCancel();
            return;
        case WM_CHOOSER_INSERT:
            trace(QStringLiteral("Received INSERT message from TemplateChooserAddin"));
            if (window) window->HandleInsert();
            return;
        case WM_CHOOSER_CHOOSE:
            trace(QStringLiteral("Received CHOOSER ANOTHER TEMPLATE message from TemplateChooserAddin"));
            if (window) window->HandleChoose();
            return;
        default:
            result = win::CallWindowProc(s.m_lpfnPrevWndProc, hwnd, msg, wParam, lParam);
        }
    });
    return result;
}

bool RepostMessage(win::UINT msg) {
    bool wait = false;
    logged(mod, "RepostMessage", [&](qint32&) {
        trace(QStringLiteral("Checking %1").arg(msg));
        if (!MessageRequiresFilterCheck(msg)) return;
        trace(QStringLiteral("Calling InSendMessage"));
        // A command sent from another thread would run while its sender is blocked; posting it
        // again lets it arrive outside that send.
        if (win::InSendMessage()) {
            wait = true;
            return;
        }
        trace(QStringLiteral("Calling CanRaiseEventOnCurrentSTAThread"));
        wait = !com::CanRaiseEventOnCurrentSTAThread();
    });
    return wait;
}

bool MessageRequiresFilterCheck(win::UINT msg) { return ChooserAddinOperation(msg); }

// Relies on the three command numbers being consecutive; any other message, WM_CLOSE included, is
// not held back.
bool ChooserAddinOperation(win::UINT msg) { return msg >= WM_CHOOSER_CANCEL && msg <= WM_CHOOSER_CHOOSE; }

// With a stamp of 5000, a check at 7000 finds 2000 ms passed and still reposts, while one at 7001
// gives up. Across the wrap, a stamp of 4294967000 checked at 500 counts 796 ms.
bool RepostTimeOut(win::LPARAM& lParam) {
    const win::DWORD now = win::GetTickCount();
    if (lParam == 0) {
        lParam = static_cast<win::LPARAM>(now);
        return false;
    }
    // Unsigned, so the wrap of the tick count still gives the time passed.
    return static_cast<win::DWORD>(now - static_cast<win::DWORD>(lParam)) > repostLimitMs;
}

win::HWND LoadMessageWindow(FrmTemplateChooser* chooserWindow) {
    win::HWND hwnd = win::CreateWindowEx(0, QStringLiteral("ThunderRT6FormDC"), QStringLiteral("frmChooser"), 0,
                                         QRect(0, 0, 1, 1), 0, win::DefWindowProc);
    // Subclassing comes after creation, so DefWindowProc is the previous procedure and gets the
    // messages not handled here.
    if (hwnd) SetWndProc(hwnd, chooserWindow);
    return hwnd;
}

}  // namespace modChooserWndProc
}  // namespace templates
