/*
 * Calls m_onTick from a repeating timer and, after Wake, from a single-shot timer as well. An id
 * of 0 means that no such timer is set, and both callbacks check m_enabled before ticking.
 */
#include "platform/forms/TimerControl.h"

#include "platform/win/Timers.h"

namespace forms {

TimerControl::TimerControl(std::function<void()> onTick) : m_onTick(std::move(onTick)) {}

TimerControl::~TimerControl() {
    cancelWake();
    disarm();
}

void TimerControl::SetInterval(qint32 ms) {
    m_interval = ms;
    if (m_enabled) arm();
}

void TimerControl::SetEnabled(bool on) {
    if (on == m_enabled) return;
    m_enabled = on;
    if (on) {
        arm();
    } else {
        cancelWake();
        disarm();
    }
}

void TimerControl::Wake() {
    SetEnabled(true);
    if (m_wakeId) return;
    m_wakeId = win::SetSingleShotTimer([this](win::HWND, win::UINT, win::ULONG_PTR, win::DWORD) {
        // Cleared before the tick, so that the tick itself may call Wake again.
        m_wakeId = 0;
        if (m_enabled) m_onTick();
    });
}

void TimerControl::cancelWake() {
    if (m_wakeId) win::KillTimer(0, m_wakeId);
    m_wakeId = 0;
}

void TimerControl::arm() {
    disarm();
    // With an interval of 0 or less the control stays enabled but has no periodic tick.
    if (m_interval <= 0) return;
    m_timerId = win::SetTimer(0, 0, win::UINT(m_interval), [this](win::HWND, win::UINT, win::ULONG_PTR, win::DWORD) {
        if (m_enabled) m_onTick();
    });
}

void TimerControl::disarm() {
    if (m_timerId) win::KillTimer(0, m_timerId);
    m_timerId = 0;
}

}  // namespace forms
