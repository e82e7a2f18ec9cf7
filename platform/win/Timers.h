#pragma once
// Window timers over the Qt event loop. A timer with a callback calls it; one without
// posts WM_TIMER (wParam the timer id) to its window. A tick is never queued twice: a
// timer whose earlier tick has not run yet skips, as the window timer does.
//
// Tests drive timers by hand: while a TimerOverride lives, no timer runs by itself and
// advance() moves the timer clock, firing every timer that falls due, in time order.
// GetTickCount reads the same clock.
#include "platform/win/Types.h"

#include <functional>
#include <memory>

namespace win {

using TIMERPROC = std::function<void(HWND, UINT, ULONG_PTR, DWORD)>;

// With a window: the id is the caller's (a second SetTimer with the same window and id
// replaces the first) and the answer is that id. Without one (window 0): a new id is
// made and returned, unless `id` is one made so and still set, which that timer keeps,
// replaced. A replaced timer's period begins again. 0 on failure (a window that is not one).
ULONG_PTR SetTimer(HWND window, ULONG_PTR id, UINT elapseMs, TIMERPROC callback = {});
BOOL KillTimer(HWND window, ULONG_PTR id);
// One tick at the next turn of the event loop, on the calling thread: a zero-interval single
// shot, for work that has just been posted. KillTimer(0, id) cancels it before it runs.
ULONG_PTR SetSingleShotTimer(TIMERPROC callback);

// Milliseconds since the machine started, the same in every process; wraps at 2^32.
DWORD GetTickCount();

class TimerOverride {
public:
    TimerOverride();
    ~TimerOverride();
    TimerOverride(const TimerOverride&) = delete;
    TimerOverride& operator=(const TimerOverride&) = delete;

    // Moves the timer clock on; each timer due on the way fires once per period passed.
    // The ticks run at once (WM_TIMER is delivered, not posted).
    void advance(DWORD ms);
    // One step: moves the clock to the first time within ms at which timers fall due and
    // fires those (a single shot is due at once); the timers their ticks set wait for the
    // next step. False when none falls due, the clock then moved on by ms.
    bool fireNext(DWORD ms);
    // The thread held up: the clock moves on by ms and no timer fires; those that fell due
    // fire at the next step, the earliest first.
    void stall(DWORD ms);
    DWORD elapsed() const;
};

}  // namespace win
