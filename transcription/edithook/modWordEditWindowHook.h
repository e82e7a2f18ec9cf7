#pragma once
// modWordEditWindowHook: the word processor's edit-window hook. The keyboard hook swallows
// Delete and Backspace on the edit window and posts them to the hidden message window,
// whose procedure carries the deletion out: text of the gray sections stays, and in the
// review modes another author's text is struck through instead of removed. The window
// also logs shortcuts and keystroke codes and forwards Alt and Escape to the editor.
// The keystroke count of the segment is read from the hook's properties; once the hook
// is removed the module keeps the count it had.
#include "EditHookSession.h"

#include "platform/win/Types.h"
#include "platform/word/Range.h"

#include <QtGlobal>
#include <memory>

namespace modWordEditWindowHook {

// Window messages of the message window.
inline constexpr win::UINT WM_HOOKAPI_DELETEKEY = 2024;
inline constexpr win::UINT WM_HOOKAPI_BACKSPACE = 2025;
inline constexpr win::UINT WM_HOOKAPI_KEYSTROKE = 2026;
inline constexpr win::UINT WM_HOOKAPI_SHORTCUT = 2030;
inline constexpr win::UINT WM_HOOKAPI_CLICKALT = 2031;
inline constexpr win::UINT WM_HOOKAPI_CLICKESCAPE = 2032;

// Installs the keyboard hook (and the mouse hook when asked) on the edit window's thread
// for the session; an edit window that is not a window installs nothing.
void SetHook(win::HWND hWndEditWindow, const std::shared_ptr<EditHookSession>& session, win::HANDLE hInstance,
             bool bLogHooks, bool bTrapDeletes, bool bLogKeystrokes, bool bRecordMouseClicks);
// Removes the hooks and the message window; nothing when the edit window has gone.
void UnsetHook();
void SetGraySectionStatus(bool bInSection);
void SetStopKeyboardInput(bool bStop);
// The tick count of the last keystroke counted on the edit window, 0 before the hook.
win::DWORD TimeOfLastKeystroke();

qint32 lfnKeyStrokesInSegment();
void StartKeyStrokeSegment();
// Makes the current component's productivity log read its keystrokes from this module.
void ConnectProductivityLog();

// The message window's procedure.
win::LRESULT NewDummyProc(win::HWND hwnd, win::UINT uMsg, win::WPARAM wParam, win::LPARAM lParam);
// Whether the range lies within one of the user's own tracked insertions.
bool ContainsInsertedRevision(const word::RangePtr& range);
void DoControlBackSpace();
void LogShortCut(qint32 keyCode, qint32 modifiers);
QString sfnShortCutPrefix(qint32 modifiers);

// The message window while the hook is set (0 otherwise), and whether the hook is active.
win::HWND MessageWindow();
bool HookActive();

}  // namespace modWordEditWindowHook
