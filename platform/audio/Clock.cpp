/*
 * Sends sleeps through one process-wide function, empty until a SleepOverride fills it; each
 * override keeps the function it displaced and puts it back, so nested ones must end in reverse
 * order.
 */
#include "platform/audio/Clock.h"

#include "platform/win/Timers.h"

#include <QThread>

namespace audio {
namespace {
std::function<void(win::DWORD)>& sleeper() {
    static std::function<void(win::DWORD)> s;
    return s;
}
}  // namespace

win::DWORD timeGetTime() { return win::GetTickCount(); }

void Sleep(win::DWORD milliseconds) {
    if (sleeper()) sleeper()(milliseconds);
    else QThread::msleep(milliseconds);
}

SleepOverride::SleepOverride(std::function<void(win::DWORD)> s) : m_previous(std::move(sleeper())) {
    sleeper() = std::move(s);
}

SleepOverride::~SleepOverride() { sleeper() = std::move(m_previous); }

}  // namespace audio
