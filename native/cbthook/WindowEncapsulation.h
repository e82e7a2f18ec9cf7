#pragma once
// One subclassed modal dialog: its window procedure is replaced by ours, which asks the
// dialog to close when the word processor loses activation to another application and
// takes itself off again when the close request arrives. The object puts the earlier
// procedure back when it ends.
#include "platform/com/Object.h"
#include "platform/win/Windows.h"

#include <memory>

namespace QNMTCBTHook {

// The installed replacement: the procedure it replaced (none while none is installed).
struct WindowSubClass {
    win::WNDPROC OldWindowProc;
};

class clsWindowEncapsulation : public com::Object, public std::enable_shared_from_this<clsWindowEncapsulation> {
public:
    ~clsWindowEncapsulation() override;

    win::HWND hWnd() const { return m_hWnd; }
    void ResetWindowProc();
    void HookWindowProc(win::HWND hWnd);
    const win::WNDPROC& OriginalWindowProc() const { return m_lOriginalWindowProc; }
    win::LRESULT HookProc(win::HWND hWnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam);
    bool Hooked() const { return m_bHooked; }

private:
    win::LRESULT passOn(win::HWND hWnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam) const;

    win::HWND m_hWnd = 0;
    win::WNDPROC m_lOriginalWindowProc;
    WindowSubClass m_udtSubClass;
    bool m_bHooked = false;
};

namespace modSubClass {
// Makes a procedure that hands every message of the window to the object (held by a
// weak reference, and by a counted one for each call) the window's procedure.
void SubClassWindow(WindowSubClass& record, win::HWND window, const std::weak_ptr<clsWindowEncapsulation>& object);
void RestoreWindowProc(WindowSubClass& record, win::HWND window);
}  // namespace modSubClass

}  // namespace QNMTCBTHook
