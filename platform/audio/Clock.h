#pragma once
// The multimedia timer and the thread's sleep, on the clock tests inject.
#include "platform/win/Types.h"

#include <functional>

namespace audio {

// Milliseconds on the timer clock (win::GetTickCount).
win::DWORD timeGetTime();

// Blocks the thread for the milliseconds given, or, while a SleepOverride lives, hands
// them to it instead (a test moves its win::TimerOverride on by them).
void Sleep(win::DWORD milliseconds);

class SleepOverride {
public:
    explicit SleepOverride(std::function<void(win::DWORD)> sleeper);
    ~SleepOverride();
    SleepOverride(const SleepOverride&) = delete;
    SleepOverride& operator=(const SleepOverride&) = delete;

private:
    std::function<void(win::DWORD)> m_previous;
};

}  // namespace audio
