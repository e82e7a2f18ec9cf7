#pragma once
// Synthetic keyboard input and the send-keys notation. The keys are queued, in order, for
// whatever has the keyboard focus when they arrive: the focused widget of a form as Qt key
// events (so hooks and the key state see them as typed keys), else the window given the
// focus by SetFocus as WM_KEYDOWN, WM_CHAR and WM_KEYUP. Characters follow the US layout.
#include "platform/win/Types.h"

#include <QList>
#include <QString>

namespace win {

constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
constexpr DWORD KEYEVENTF_KEYUP = 0x0002;

struct KEYBDINPUT {
    WORD wVk = 0;
    WORD wScan = 0;
    DWORD dwFlags = 0;
    DWORD time = 0;
    ULONG_PTR dwExtraInfo = 0;
};

// Queues the key presses and releases; answers how many were queued (0 when nothing has
// the focus).
UINT SendInput(const QList<KEYBDINPUT>& inputs);
void keybd_event(BYTE virtualKey, BYTE scan, DWORD flags, ULONG_PTR extraInfo);

// The key strokes of text in the send-keys notation: a character stands for itself; "+",
// "^" and "%" hold Shift, Ctrl and Alt down over the next key or a group in parentheses;
// "~" is Enter; a key name in braces ("{ENTER}", "{F4}", "{PGDN}") is that key, "{+}" and
// the like the character itself, and "{NAME n}" the key n times. Raises rt::Error 5 for
// text outside the notation (an unclosed brace or group, an unknown key name).
QList<KEYBDINPUT> keyStrokesFor(const QString& keys);
// Sends them (SendInput); nothing is sent when the text is outside the notation.
void SendKeys(const QString& keys);

}  // namespace win
