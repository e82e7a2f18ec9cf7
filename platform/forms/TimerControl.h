#pragma once
// A form's timer control: an interval and an on/off switch over a window
// timer. Changing the interval of a running timer restarts its period.
#include <QtGlobal>
#include <functional>

namespace forms {

class TimerControl {
public:
    explicit TimerControl(std::function<void()> onTick);
    ~TimerControl();
    TimerControl(const TimerControl&) = delete;
    TimerControl& operator=(const TimerControl&) = delete;

    qint32 Interval() const { return m_interval; }
    void SetInterval(qint32 ms);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    // Enabled, with its next tick at the next turn of the event loop instead of an interval
    // from now: for a timer that waits for work, when work has been posted. The period runs
    // as when the timer is enabled; disabling the timer cancels the early tick.
    void Wake();

private:
    void arm();
    void disarm();
    void cancelWake();

    std::function<void()> m_onTick;
    qint32 m_interval = 60000;
    bool m_enabled = false;
    quintptr m_timerId = 0;
    quintptr m_wakeId = 0;
};

}  // namespace forms
