#pragma once
// The journal hooks over the application's own input. A record hook hears every key
// press and release (virtual key, scan code, extended bit) and every mouse button of the
// application's windows as an EVENTMSG, after the key state has noted it; it cannot
// swallow input. A playback hook is pumped on the timer clock: HC_GETNEXT asks it for
// the next input message and the delay before it, the message is queued as synthetic
// input (keys only), and HC_SKIP moves it on.
#include "platform/win/Input.h"
#include "platform/win/Types.h"

#include <functional>

namespace recorder::journal {

using win::HHOOK;
using win::HWND;
using win::LPARAM;
using win::LRESULT;
using win::WPARAM;

constexpr int WH_JOURNALRECORD = 0;
constexpr int WH_JOURNALPLAYBACK = 1;
constexpr int HC_ACTION = 0;
constexpr int HC_GETNEXT = 1;
constexpr int HC_SKIP = 2;
constexpr win::UINT WM_CANCELJOURNAL = 0x004B;

struct EVENTMSG {
    win::UINT message = 0;
    win::UINT paramL = 0;
    win::UINT paramH = 0;
    win::DWORD time = 0;
    HWND hwnd = 0;
};

using JournalProc = std::function<LRESULT(int code, WPARAM wParam, LPARAM lParam)>;

// 0 with the last error set on failure (an unknown kind, a missing procedure, or a
// failure that a test asked for).
HHOOK SetJournalHook(int kind, JournalProc procedure, win::HANDLE instance);
win::BOOL UnhookJournal(HHOOK hook);
// Journal hooks do not chain here: the next hook's answer is 0.
LRESULT CallNextJournalHook(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// The scan code of a virtual key (set 1), with 0x100 added for an extended key.
int scanCodeOfVirtualKey(int virtualKey);

namespace testing {
// The next installations (record or playback) fail with this error.
void failInstalls(win::DWORD error);
// The next removals fail with this error.
void failRemovals(win::DWORD error);
void reset();
// Hands an input message to the record hooks as if the user had made it.
void record(const EVENTMSG& message);
// How many hooks of a kind are installed.
int installed(int kind);
}  // namespace testing

}  // namespace recorder::journal
