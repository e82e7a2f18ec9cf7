#pragma once
// IdleWatchV10.clsIdleWatch: a named, re-armable time-out timer. Intervals longer than
// one minute are counted in ticks of at most 60000 ms. Each monitor keeps the module
// state its own process would have had (its own trace identity and log settings).
#include "platform/forms/TimerControl.h"
#include "clsGeneralLogInfo.h"
#include "platform/com/Events.h"
#include "shared/trace/Context.h"

#include <QVariant>
#include <optional>

namespace idlewatch {

class clsIdleWatch {
public:
    clsIdleWatch();
    ~clsIdleWatch();
    clsIdleWatch(const clsIdleWatch&) = delete;
    clsIdleWatch& operator=(const clsIdleWatch&) = delete;

    void SetTimerInterval(qint32 lInterval);
    void Init(const QVariant& vTimeOutID, qint32 lInterval, const clsGeneralLogInfo& LogInfo,
              bool bStopTimerAfterEvents = false);
    void TearDown();
    void StartTimer(const std::optional<QVariant>& lInterval = std::nullopt);
    void StopTimer();
    bool PayAttention();
    void SetPayAttention(bool value);
    // Ends the monitor: every later call fails with error 462, as a call to a server
    // process that has gone would.
    void ForceShutDown();
    bool StopTimerAfterEvent() const;
    void SetStopTimerAfterEvent(bool value);

    // __clsIdleWatch
    com::Event<QVariant&> TimeOut;

    // Why the hidden form is asked to close (the form system's unload modes).
    enum class UnloadMode : qint32 {
        FormControlMenu = 0,
        FormCode = 1,
        AppWindows = 2,
        AppTaskManager = 3,
        FormMDIForm = 4,
        FormOwner = 5,
    };
    void QueryUnloadTimerForm(UnloadMode reason);

    // The state tests read.
    qint32 elapsed() const { return m_elapsed; }
    qint32 tickInterval() const { return m_timer ? m_timer->Interval() : 0; }
    bool timerEnabled() const { return m_timer && m_timer->Enabled(); }
    trace::Context& context() { return m_context; }

private:
    void Fire_TimeOut();
    void m_tmrTimeOut_Timer();
    void NotifyMonitor();
    void requireRunning() const;
    QString id() const { return m_timeOutID.toString(); }

    trace::Context m_context;
    QVariant m_timeOutID;
    qint32 m_interval = 0;
    qint32 m_elapsed = 0;
    qint32 m_tickInterval = 60000;
    bool m_payAttention = false;
    bool m_stopAfterEvent = false;
    bool m_stoppedByHandler = false;
    bool m_inTick = false;
    bool m_shutDown = false;
    std::optional<forms::TimerControl> m_timer;
};

}  // namespace idlewatch
