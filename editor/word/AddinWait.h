#pragma once
// The wait for the add-in's object: a nested loop that handles the thread's events until
// the timer clock has moved on by the time given (tests move it through audio's
// SleepOverride), so an object handed over by a queued call can arrive meanwhile.
#include "platform/win/Types.h"

namespace editor {

void waitForAddin(win::DWORD milliseconds);

}  // namespace editor
