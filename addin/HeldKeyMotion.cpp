#include "addin/HeldKeyMotion.h"

#include "platform/win/Input.h"
#include "platform/win/Timers.h"

#include <algorithm>

namespace addin {
namespace {

// Often enough that the motion ends within a step of its 150 ms timer.
constexpr win::UINT kPollMs = 30;

bool isModifierOrButton(int code) {
    using namespace win::vk;
    return code <= MBUTTON || code == 0x05 || code == 0x06 || code == SHIFT || code == CONTROL || code == MENU ||
           code == CAPITAL || code == LWIN || code == RWIN || code == NUMLOCK || code == SCROLL ||
           (code >= LSHIFT && code <= RMENU);
}

bool isDown(int code) { return win::GetAsyncKeyState(code) < 0; }

}  // namespace

HeldKeyMotion::~HeldKeyMotion() { stop(); }

void HeldKeyMotion::follow(std::function<void()> released) {
    stop();
    for (int code = 1; code < 256; ++code)
        if (!isModifierOrButton(code) && isDown(code)) m_keys.push_back(code);
    if (m_keys.empty()) return;
    m_released = std::move(released);
    m_timer = win::SetTimer(0, 0, kPollMs, [this](win::HWND, win::UINT, win::ULONG_PTR, win::DWORD) { check(); });
}

// The key that gave the command is among those held; any of them let go ends the motion,
// so a key whose release this program never saw cannot hold it on.
void HeldKeyMotion::check() {
    if (std::all_of(m_keys.begin(), m_keys.end(), isDown)) return;
    const std::function<void()> released = std::move(m_released);
    stop();
    if (released) released();
}

void HeldKeyMotion::stop() {
    if (m_timer) win::KillTimer(0, m_timer);
    m_timer = 0;
    m_keys.clear();
    m_released = nullptr;
}

}  // namespace addin
