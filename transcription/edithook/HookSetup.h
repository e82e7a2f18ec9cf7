#pragma once
// The edit window's hook as the transcription session sets it: the keyboard hook on the
// edit window's thread (Delete and Backspace trapped and posted to a hidden message
// window, arrow keys logged, keys stopped on request) and the click recorder.
#include "platform/win/Types.h"

#include <QtGlobal>
#include <functional>

namespace modWordEditWindowHook {

struct HookSwitches {
    bool logHooks = false;
    bool trapDeletes = true;
    bool logKeystrokes = true;
    bool mouseHook = true;
};

// The windows the hook settings name besides the edit window.
struct HookWindows {
    win::HWND container = 0;
    win::HWND verticalScrollBar = 0;
    win::HWND horizontalScrollBar = 0;
};

// What the message window does with a trapped key: Delete (true) or Backspace, with Ctrl.
using TrappedKey = std::function<void(bool deleteKey, bool ctrl)>;

// Installs nothing, after logging why, when the edit window is not a window. A hook set
// before is removed first.
void SetHook(win::HWND editWindow, win::HANDLE instance, const HookWindows& windows, const HookSwitches& switches,
             TrappedKey onTrappedKey);
void UnsetHook();
// Without a hook these do nothing.
void SetGraySectionStatus(bool inSection);
void SetStopKeyboardInput(bool stop);
// The tick count at the last key release in the edit window; 0 (logged) without a hook.
qint32 TimeOfLastKeystroke();
// The hidden message window while the hook is set; 0 otherwise.
win::HWND MessageWindow();

}  // namespace modWordEditWindowHook
