#include "clsIdleWatch.h"

#include "platform/runtime/Convert.h"
#include "shared/editorutil/modProcMonMessages.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <limits>

namespace idlewatch {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
constexpr qint32 longestTick = 60000;

bool heavyDebug(trace::Context& c) { return c.appTrace().traceLevel >= qint32(TRACE_LEVEL::tlHEAVYDEBUG); }
QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

clsIdleWatch::clsIdleWatch() : m_context(QStringLiteral("IdleWatch"), QStringLiteral("IdleWatch")) {
    // Until Init hands over the creator's settings the monitor traces at the default level.
    m_context.appTrace().traceLevel = 0;
}

clsIdleWatch::~clsIdleWatch() {
    Procedure proc(m_context, "clsIdleWatch.Class_Terminate");
    proc.ignoring([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub. ID= ") + id());
        if (!m_shutDown) TearDown();
    });
}

void clsIdleWatch::requireRunning() const {
    if (m_shutDown) rt::raise(462);
}

void clsIdleWatch::SetTimerInterval(qint32 lInterval) {
    trace::ContextScope scope(m_context);
    requireRunning();
    GlobalTrace(QStringLiteral("clsIdleWatch.SetTimerInterval"), QStringLiteral("Setting IdleWatch (id ") + id() +
                                                                       QStringLiteral(") interval to ") +
                                                                       QString::number(lInterval) +
                                                                       QStringLiteral(" milliseconds"));
    m_interval = lInterval;
    m_elapsed = 0;
    m_tickInterval = lInterval > longestTick ? longestTick : lInterval;
    if (m_timer) m_timer->SetInterval(m_tickInterval);
}

void clsIdleWatch::Init(const QVariant& vTimeOutID, qint32 lInterval, const clsGeneralLogInfo& LogInfo,
                        bool bStopTimerAfterEvents) {
    requireRunning();
    Procedure proc(m_context, "clsIdleWatch.Init");
    proc.topLevel([&] {
        m_timeOutID = vTimeOutID;
        auto& s = m_context.appTrace();
        s.componentSuffix = id();
        s.componentName = m_context.executableName() + QLatin1Char('_') + id();
        proc.step();
        GlobalTrace(proc.source(), QStringLiteral("ComponentName: ") + modAppTrace::ComponentName() +
                                       QStringLiteral(". TimeOutID: ") + id() + QStringLiteral(". Interval: ") +
                                       QString::number(lInterval));
        m_stopAfterEvent = bStopTimerAfterEvents;
        s.detailLogPath = LogInfo.GlobalLog();
        s.summaryLogPath = LogInfo.GlobalSummaryLog();
        s.logFolder = LogInfo.LogFilePath();
        s.traceLevel = qint32(LogInfo.TraceLevel());
        modAppTrace::AppPath();
        proc.step();
        NotifyMonitor();
        proc.step();
        m_timer.emplace([this] { m_tmrTimeOut_Timer(); });
        SetTimerInterval(lInterval);
        m_payAttention = true;
    });
}

void clsIdleWatch::NotifyMonitor() {
    Procedure proc("clsIdleWatch.NotifyMonitor");
    proc.logged([&] {
        static const struct {
            const char* id;
            win::UINT message;
        } brokers[] = {{"RequestBroker1", 1030}, {"RequestBroker2", 1031}, {"RequestBroker3", 1032}};
        for (const auto& broker : brokers) {
            if (id().compare(QLatin1String(broker.id), Qt::CaseInsensitive) == 0) {
                GlobalTrace(proc.source(), id());
                proc.step();
                modProcMonMessages::PostMessageToMonitor(broker.message);
                return;
            }
        }
    });
}

void clsIdleWatch::StartTimer(const std::optional<QVariant>& lInterval) {
    requireRunning();
    Procedure proc(m_context, "clsIdleWatch.StartTimer");
    proc.topLevel([&] {
        if (heavyDebug(m_context)) GlobalTrace(proc.source(), QStringLiteral("Starting timer: ") + id());
        if (lInterval) SetTimerInterval(rt::CLng(lInterval->toString()));
        m_payAttention = true;
        m_stoppedByHandler = false;
        proc.step();
        if (!m_timer) rt::raise(rt::err::ObjectNotSet);
        m_timer->SetEnabled(true);
    });
}

void clsIdleWatch::StopTimer() {
    requireRunning();
    Procedure proc(m_context, "clsIdleWatch.StopTimer");
    proc.topLevel([&] {
        GlobalTrace(proc.source(), QStringLiteral("Stopping timer."));
        if (!m_timer) rt::raise(rt::err::ObjectNotSet);
        m_timer->SetEnabled(false);
        // A stop asked for from inside the TimeOut handler must hold after the handler returns.
        if (m_inTick) m_stoppedByHandler = true;
        // A monitor of its own process let that process's pending messages run here; in this
        // process they are the caller's, whose objects may be half torn down (a form unloading
        // stops its monitor), so nothing is pumped: the disabled timer raises no time-out.
        GlobalTrace(proc.source(), QStringLiteral("m_tmrTimeOut.Enabled = ") + boolText(m_timer->Enabled()));
    });
}

bool clsIdleWatch::PayAttention() {
    requireRunning();
    Procedure proc(m_context, "clsIdleWatch.PayAttention");
    return proc.topLevel([&] { return m_payAttention; });
}

void clsIdleWatch::SetPayAttention(bool value) {
    requireRunning();
    Procedure proc(m_context, "clsIdleWatch.PayAttention");
    proc.topLevel([&] { m_payAttention = value; });
}

bool clsIdleWatch::StopTimerAfterEvent() const {
    requireRunning();
    return m_stopAfterEvent;
}

void clsIdleWatch::SetStopTimerAfterEvent(bool value) {
    requireRunning();
    m_stopAfterEvent = value;
}

void clsIdleWatch::TearDown() {
    requireRunning();
    Procedure proc(m_context, "clsIdleWatch.TearDown");
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Tearing down timer constructs for timerID: ") + id());
        if (m_timer) {
            m_timer->SetEnabled(false);
            GlobalTrace(QStringLiteral("frmTimer.Form_Unload"), QStringLiteral("Entering sub."));
        }
        m_timer.reset();
    });
}

void clsIdleWatch::ForceShutDown() {
    requireRunning();
    trace::ContextScope scope(m_context);
    TearDown();
    m_shutDown = true;
}

void clsIdleWatch::Fire_TimeOut() { TimeOut.fire(m_timeOutID); }

void clsIdleWatch::m_tmrTimeOut_Timer() {
    Procedure proc(m_context, "clsIdleWatch.m_tmrTimeOut_Timer");
    proc.topLevel([&] {
        m_timer->SetEnabled(false);
        if (qint64(m_elapsed) + m_timer->Interval() > std::numeric_limits<qint32>::max()) rt::raise(rt::err::Overflow);
        m_elapsed += m_timer->Interval();
        if (heavyDebug(m_context))
            GlobalTrace(proc.source(), QStringLiteral("Entered event after waiting ") + QString::number(m_elapsed) +
                                           QStringLiteral(" milliseconds out of ") + QString::number(m_interval) +
                                           QStringLiteral(".  PayAttention = ") + boolText(m_payAttention));
        if (m_elapsed >= m_interval) {
            m_timer->SetInterval(m_tickInterval);
            m_elapsed = 0;
            if (m_payAttention) {
                proc.step();
                GlobalTrace(QStringLiteral("m_tmrTimeOut.TimeOutEvent"), QStringLiteral("Before raising event"));
                m_inTick = true;
                m_stoppedByHandler = false;
                struct TickEnd {
                    bool& flag;
                    ~TickEnd() { flag = false; }
                } tickEnd{m_inTick};
                Fire_TimeOut();
                if (!m_timer) return;  // the handler tore the monitor down
                if (heavyDebug(m_context))
                    GlobalTrace(proc.source(), QStringLiteral("After raising event. Timer Interval now = ") +
                                                   QString::number(m_timer->Interval()));
            } else if (heavyDebug(m_context)) {
                GlobalTrace(proc.source(), QStringLiteral("Ignoring timer event for id ") + id() +
                                               QStringLiteral(".  PayAttention = FALSE"));
            }
        } else {
            const qint32 left = m_interval - m_elapsed;
            if (heavyDebug(m_context))
                GlobalTrace(proc.source(),
                            QStringLiteral("After calculating millisecs left before firing: ") + QString::number(left));
            if (left < m_tickInterval) {
                if (heavyDebug(m_context))
                    GlobalTrace(proc.source(),
                                QStringLiteral("Number of milliseconds less than default interval. Timer.Interval set to: ") +
                                    QString::number(left));
                m_timer->SetInterval(left);
            }
            m_timer->SetEnabled(true);
        }
        if (!m_stopAfterEvent && !m_stoppedByHandler) {
            if (heavyDebug(m_context))
                GlobalTrace(proc.source(),
                            QStringLiteral("ReEnabling timer.  Interval = ") + QString::number(m_timer->Interval()));
            m_timer->SetEnabled(true);
        }
    });
}

void clsIdleWatch::QueryUnloadTimerForm(UnloadMode reason) {
    Procedure proc(m_context, "frmTimer.Form_QueryUnload");
    proc.logged([&] {
        switch (reason) {
        case UnloadMode::AppWindows:
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Attempted to close because Windows is shutting down."), 2,
                                         true, true);
            modAppTrace::MarkAbnormalProcessEnd(QStringLiteral("OS-ShutDown"));
            break;
        case UnloadMode::AppTaskManager:
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Attempted to close from Task Manager."), 2, true, true);
            modAppTrace::MarkAbnormalProcessEnd(QStringLiteral("TaskManager-Shutdown"));
            break;
        case UnloadMode::FormOwner:
            GlobalTrace(proc.source(), QStringLiteral("Closed because owner is shutting down."));
            break;
        case UnloadMode::FormControlMenu:
            GlobalTrace(proc.source(), QStringLiteral("Closed from control menu."));
            break;
        default:
            break;
        }
    });
}

}  // namespace idlewatch
