#include "WindowEncapsulation.h"

#include "CBTHookLibrary.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTCBTHook {

namespace modSubClass {

void SubClassWindow(WindowSubClass& record, win::HWND window, const std::weak_ptr<clsWindowEncapsulation>& object) {
    RestoreWindowProc(record, window);
    // The message goes on to the procedure the window had when the object is gone.
    auto replaced = std::make_shared<win::WNDPROC>();
    *replaced = win::SetWindowProc(
        window, [object, replaced](win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
            if (const auto live = object.lock()) return live->HookProc(hwnd, message, wParam, lParam);
            return win::CallWindowProc(*replaced, hwnd, message, wParam, lParam);
        });
    record.OldWindowProc = *replaced;
}

void RestoreWindowProc(WindowSubClass& record, win::HWND window) {
    if (!record.OldWindowProc) return;
    win::SetWindowProc(window, std::exchange(record.OldWindowProc, nullptr));
}

}  // namespace modSubClass

clsWindowEncapsulation::~clsWindowEncapsulation() {
    trace::ContextScope scope(component());
    ResetWindowProc();
}

void clsWindowEncapsulation::HookWindowProc(win::HWND hWnd) {
    if (m_bHooked) return;
    trace::ContextScope scope(component());
    m_hWnd = hWnd;
    modAppTrace::GlobalTrace(QStringLiteral("clsWindowEncapsulation.HookWindowProc"),
                             QStringLiteral("SubClassing ") + QString::number(hWnd));
    modSubClass::SubClassWindow(m_udtSubClass, hWnd, weak_from_this());
    m_lOriginalWindowProc = m_udtSubClass.OldWindowProc;
    m_bHooked = true;
}

void clsWindowEncapsulation::ResetWindowProc() {
    if (!m_bHooked) return;
    trace::ContextScope scope(component());
    modAppTrace::GlobalTrace(QStringLiteral("clsWindowEncapsulation.ResetWindowProc"),
                             QStringLiteral("Unhooking ") + QString::number(m_hWnd));
    modSubClass::RestoreWindowProc(m_udtSubClass, m_hWnd);
    m_bHooked = false;
}

win::LRESULT clsWindowEncapsulation::passOn(win::HWND hWnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam) const {
    return win::CallWindowProc(m_lOriginalWindowProc, hWnd, uMsg, wParam, lParam);
}

win::LRESULT clsWindowEncapsulation::HookProc(win::HWND hWnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam) {
    // The object lives to the end of the call even when the close it passes on ends its entry.
    const auto self = shared_from_this();
    trace::Procedure proc(component(), QStringLiteral("clsWindowEncapsulation.HookProc"));
    bool handled = false;
    win::LRESULT result = 0;
    proc.logged([&] {
        proc.step();
        if (uMsg == win::WM_CLOSE) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Closing window"));
            ResetWindowProc();
        } else if (uMsg == win::WM_ACTIVATEAPP) {
            if (wParam == 0) {
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Deactivating window"));
                win::SetWindowPos(hWnd, win::HWND_NOTOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
                win::PostMessage(hWnd, win::WM_CLOSE, 0, 0);
            }
            handled = true;
        }
    });
    // A failure in here never swallows the message.
    if (!handled) result = passOn(hWnd, uMsg, wParam, lParam);
    return result;
}

}  // namespace QNMTCBTHook
