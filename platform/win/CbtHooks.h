#pragma once
// The computer-based-training hook (WH_CBT, installed with SetWindowsHookEx of Input.h)
// over the application's own windows: the windows of CreateWindowEx and the forms tied
// to them (AttachObject). It hears of a window about to be created (with its style),
// activated (by the mouse or the keyboard), given the focus (by SetFocus, or a form whose
// field the user focuses), minimised or maximised, and destroyed. A hook that answers nonzero prevents the step, as the Windows rule has
// it: the window is not created, activated, focused, shown or destroyed.
#include "platform/win/Types.h"

#include <QString>

namespace win {

constexpr int WH_CBT = 5;

constexpr int HCBT_MOVESIZE = 0;
constexpr int HCBT_MINMAX = 1;     // wParam the window, lParam's low word the show command
constexpr int HCBT_CREATEWND = 3;  // wParam the window, lParam a CBT_CREATEWND*
constexpr int HCBT_DESTROYWND = 4; // wParam the window
constexpr int HCBT_ACTIVATE = 5;   // wParam the window, lParam a CBTACTIVATESTRUCT*
constexpr int HCBT_SETFOCUS = 9;   // wParam the window gaining the focus, lParam the one losing it

struct CREATESTRUCT {
    HANDLE hInstance = 0;
    HWND hwndParent = 0;
    int cy = 0, cx = 0, y = 0, x = 0;
    LONG style = 0;
    QString lpszName;
    QString lpszClass;
    DWORD dwExStyle = 0;
};
struct CBT_CREATEWND {
    CREATESTRUCT* lpcs = nullptr;
    HWND hwndInsertAfter = 0;
};
struct CBTACTIVATESTRUCT {
    BOOL fMouse = FALSE;  // activated by a mouse click
    HWND hWndActive = 0;  // the window active until now
};

namespace detail {
// Runs the CBT hooks of the calling thread: their answer, 0 when there are none.
LRESULT runCbtHooks(int code, WPARAM wParam, LPARAM lParam);
// Notes the window that now has the focus; answers the one that had it.
HWND noteFocus(HWND window);
}  // namespace detail

}  // namespace win
