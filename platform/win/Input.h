#pragma once
// Keyboard state, virtual-key codes and thread hooks.
//
// The key state is what the application has seen: an application event filter notes
// each key press and release and the lock keys' toggles, and Qt's own modifier state
// answers for Shift, Ctrl and Alt. Tests set it with setKeyState.
//
// A hook is an application event filter on the calling thread's events: a mouse hook
// sees every mouse press, release, double click, move and wheel; a keyboard hook every
// key press and release; a CBT hook the window steps of CbtHooks.h. The chain runs
// newest first; a hook that answers nonzero swallows the event (or prevents the step),
// and one that wants the next hooks to see it calls CallNextHookEx.
#include "platform/win/Types.h"

#include <QPoint>
#include <Qt>
#include <functional>

namespace win {

// Virtual-key codes the callers name.
namespace vk {
constexpr int LBUTTON = 0x01, RBUTTON = 0x02, CANCEL = 0x03, MBUTTON = 0x04;
constexpr int BACK = 0x08, TAB = 0x09, CLEAR = 0x0C, RETURN = 0x0D;
constexpr int SHIFT = 0x10, CONTROL = 0x11, MENU = 0x12, PAUSE = 0x13, CAPITAL = 0x14;
constexpr int ESCAPE = 0x1B, SPACE = 0x20, PRIOR = 0x21, NEXT = 0x22, END = 0x23, HOME = 0x24;
constexpr int LEFT = 0x25, UP = 0x26, RIGHT = 0x27, DOWN = 0x28, SELECT = 0x29, PRINT = 0x2A;
constexpr int SNAPSHOT = 0x2C, INSERT = 0x2D, DELETE_ = 0x2E, HELP = 0x2F;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' 0x41..0x5A.
constexpr int LWIN = 0x5B, RWIN = 0x5C, APPS = 0x5D;
constexpr int NUMPAD0 = 0x60;  // to NUMPAD9 = 0x69
constexpr int MULTIPLY = 0x6A, ADD = 0x6B, SEPARATOR = 0x6C, SUBTRACT = 0x6D, DECIMAL = 0x6E, DIVIDE = 0x6F;
constexpr int F1 = 0x70;  // to F24 = 0x87
constexpr int NUMLOCK = 0x90, SCROLL = 0x91;
constexpr int LSHIFT = 0xA0, RSHIFT = 0xA1, LCONTROL = 0xA2, RCONTROL = 0xA3, LMENU = 0xA4, RMENU = 0xA5;
constexpr int OEM_1 = 0xBA, OEM_PLUS = 0xBB, OEM_COMMA = 0xBC, OEM_MINUS = 0xBD, OEM_PERIOD = 0xBE;
constexpr int OEM_2 = 0xBF, OEM_3 = 0xC0, OEM_4 = 0xDB, OEM_5 = 0xDC, OEM_6 = 0xDD, OEM_7 = 0xDE;
}  // namespace vk

// The modifier mask of key events: Shift 1, Ctrl 2, Alt 4.
constexpr int SHIFT_MASK = 1;
constexpr int CTRL_MASK = 2;
constexpr int ALT_MASK = 4;
int shiftMaskFromModifiers(Qt::KeyboardModifiers modifiers);

// The virtual-key code of a Qt key (0 for a key without one); keypad keys when the
// modifiers hold Qt::KeypadModifier. And back (Qt::Key_unknown for a code without one).
int virtualKeyFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
int qtKeyFromVirtualKey(int virtualKey);

// High bit set (negative) while the key is down; low bit set while a lock key is on.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
// Tests: sets a key down or up, or a lock key's toggle.
void setKeyState(int virtualKey, bool down, bool toggled = false);

// Hooks.
using HHOOK = quintptr;
using HOOKPROC = std::function<LRESULT(int code, WPARAM wParam, LPARAM lParam)>;
constexpr int WH_KEYBOARD = 2;
constexpr int WH_MOUSE = 7;
constexpr int HC_ACTION = 0;

// lParam of a mouse hook points to one; wParam is the mouse message (WM_LBUTTONDOWN …).
struct MOUSEHOOKSTRUCT {
    QPoint pt;           // screen position
    HWND hwnd = 0;       // the window under the mouse, when it has a handle
    UINT wHitTestCode = 0;
    ULONG_PTR dwExtraInfo = 0;
};
// A keyboard hook gets the virtual-key code as wParam and as lParam the repeat count
// (bits 0-15), Alt down (bit 29), the previous state (bit 30) and release (bit 31).

// threadId 0 or the calling thread's id; another thread's fails with INVALID_PARAMETER.
HHOOK SetWindowsHookEx(int hookKind, HOOKPROC procedure, HANDLE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
// Runs the hooks after `hook` in the chain; 0 when there are none.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

}  // namespace win
