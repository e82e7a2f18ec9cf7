/*
 * Exercises the idle timer, and the settings object handed to its Init, on a clock that the tests
 * move by hand instead of waiting. A timer test builds a Monitor, calls init and usually
 * StartTimer, then advances the clock and compares the collected time-outs with what is due. Init
 * must come before StartTimer, because it supplies the id, the interval and the log settings. One
 * Monitor serves one case, so counts and log text never carry over between cases.
 */
#include "components/idlewatch/clsIdleWatch.h"

#include "platform/runtime/Error.h"
#include "platform/win/Timers.h"
#include "tests/support/TempFolder.h"

#include "platform/win/Windows.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

using idlewatch::clsGeneralLogInfo;
using idlewatch::clsIdleWatch;

namespace {

// Member order matters: the log folder and the timer override exist before the watch and outlive
// it, and the subscription is destroyed ahead of the watch it listens to. The lambdas capture
// this, so a Monitor must stay where it was built.
struct Monitor {
    testsupport::TempFolder folder;
    win::TimerOverride timers;
    clsIdleWatch watch;
    std::vector<QString> timeOuts;
    std::vector<qint32> tickIntervals;
    com::Subscription subscription;

    explicit Monitor(TRACE_LEVEL level = TRACE_LEVEL::tlNORMALLOG) {
        clsGeneralLogInfo info;
        info.SetGlobalLog(folder.file("watch.log"));
        info.SetGlobalSummaryLog(folder.file("watchSummary.log"));
        info.SetLogFilePath(folder.path());
        info.SetTraceLevel(level);
        subscription = watch.TimeOut.subscribe([this](QVariant& id) { timeOuts.push_back(id.toString()); });
        // Captures info by value, because the local is gone when a test calls init after the
        // constructor has returned.
        init = [this, info](const QString& id, qint32 interval, bool stopAfter) {
            watch.Init(id, interval, info, stopAfter);
        };
    }
    std::function<void(const QString&, qint32, bool)> init;

    // Runs the timer clock tick by tick, noting each tick's length, until the count is spent.
    void run(qint32 ms) {
        // The tick length is read before each advance, since handling a tick can change it. With
        // 150000 the steps are 60000, 60000 and 30000, which bring ms to 0; a timer that switches
        // itself off ends the loop early.
        while (ms > 0 && watch.timerEnabled()) {
            const qint32 step = watch.tickInterval();
            tickIntervals.push_back(step);
            timers.advance(win::DWORD(step));
            ms -= step;
        }
    }
    QString log() const { return QString::fromUtf8(folder.read("watch.log")); }
};

}  // namespace

TEST(IdleWatch, LongIntervalsTickInMinutesAndTheLastTickIsShortened) {
    struct Case {
        qint32 interval;
        std::vector<qint32> ticks;
    } cases[] = {
        {5000, {5000}},
        {150000, {60000, 60000, 30000}},
        {900000, std::vector<qint32>(15, 60000)},
    };
    for (const Case& c : cases) {
        Monitor m;
        m.init("QNC_StaleDictationTimer", c.interval, false);
        m.watch.StartTimer();
        m.run(c.interval);
        EXPECT_EQ(m.tickIntervals, c.ticks) << c.interval;
        ASSERT_EQ(m.timeOuts.size(), 1u) << c.interval;
        EXPECT_EQ(m.timeOuts[0], "QNC_StaleDictationTimer");
        // After the time-out the shortened last tick must not stick: for 150000 the interval goes
        // from 30000 back to 60000 for the next round.
        EXPECT_EQ(m.watch.tickInterval(), c.ticks.front());
        EXPECT_TRUE(m.watch.timerEnabled()) << "without stop-after-event the time-out repeats";
    }
}

TEST(IdleWatch, StopAndStartWithoutIntervalResumesTheCount) {
    Monitor m;
    m.init("X", 150000, false);
    m.watch.StartTimer();
    m.run(120000);
    m.watch.StopTimer();
    EXPECT_EQ(m.watch.elapsed(), 120000);
    // Time that passes while stopped is not counted. 120000 of 150000 ms are spent before the
    // stop, so even 200000 ms here bring no time-out, and 30000 ms after the restart complete the
    // count.
    m.timers.advance(200000);
    EXPECT_TRUE(m.timeOuts.empty());
    m.watch.StartTimer();
    m.timers.advance(30000);
    EXPECT_EQ(m.timeOuts.size(), 1u);

    m.watch.StartTimer(QVariant(150000));
    EXPECT_EQ(m.watch.elapsed(), 0) << "an interval given to StartTimer restarts the count";
}

TEST(IdleWatch, IgnoredRunOutRestartsSilently) {
    Monitor m(TRACE_LEVEL::tlHEAVYDEBUG);
    m.init("X", 5000, false);
    m.watch.StartTimer();
    // Cleared after StartTimer, so the timer is already running when its run-out is ignored. The
    // count still goes back to 0, as after a reported time-out.
    m.watch.SetPayAttention(false);
    m.timers.advance(5000);
    EXPECT_TRUE(m.timeOuts.empty());
    EXPECT_TRUE(m.log().contains("Ignoring timer event for id X.  PayAttention = FALSE"));
    EXPECT_EQ(m.watch.elapsed(), 0);
}

TEST(IdleWatch, StopAfterEventLeavesTheTimerOff) {
    Monitor m;
    m.init("QNC_CallShutdown", 200, true);
    m.watch.StartTimer(QVariant(200));
    m.timers.advance(200);
    EXPECT_EQ(m.timeOuts.size(), 1u);
    EXPECT_FALSE(m.watch.timerEnabled());
    // Five more intervals of 200 ms pass, and a timer that was still armed would add to the count.
    m.timers.advance(1000);
    EXPECT_EQ(m.timeOuts.size(), 1u);
}

TEST(IdleWatch, StopTimerInsideTheHandlerHolds) {
    Monitor m;
    m.init("X", 1000, false);
    // Stop-after-event is false here, so nothing but this handler turns the timer off. The tick
    // that raised the event must respect that when the handler returns and not arm the timer
    // again. The Monitor's own subscription still records the one time-out.
    auto stopper = m.watch.TimeOut.subscribe([&](QVariant&) { m.watch.StopTimer(); });
    m.watch.StartTimer();
    m.timers.advance(1000);
    EXPECT_EQ(m.timeOuts.size(), 1u);
    EXPECT_FALSE(m.watch.timerEnabled());
    m.timers.advance(5000);
    EXPECT_EQ(m.timeOuts.size(), 1u);
}

// A form being unloaded stops its monitor: events the caller has pending (another object's
// destruction, a request timer's tick) must not run inside that call.
TEST(IdleWatch, StopTimerRunsNoneOfTheCallersPendingEvents) {
    Monitor m;
    m.init("X", 1000, false);
    m.watch.StartTimer();
    bool ran = false;
    // A queued call waits until the event loop runs. If StopTimer pumped events, ran would already
    // be true at the first check.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
    m.watch.StopTimer();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(m.watch.timerEnabled());
    // Running the loop now executes the call, which shows that it was really pending before and
    // had not been lost.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(IdleWatch, InitAnnouncesARequestServersMonitorUnderItsOwnTraceIdentity) {
    struct Case {
        const char* id;
        std::vector<win::UINT> announced;
    } cases[] = {{"requestBROKER2", {1031}}, {"RequestBroker3", {1032}}, {"QNC_StaleDictationTimer", {}}};
    // The two broker ids differ in letter case yet both are announced, each with its own message:
    // 1031 for the one ending in 2, 1032 for the one ending in 3. Another id announces nothing.
    for (const Case& c : cases) {
        Monitor m;
        std::vector<win::UINT> announced;
        const win::HWND monitor = win::CreateWindowEx(
            0, "QNMTProcMonWindow", "QNMTProcMon", 0, QRect(), 0,
            [&](win::HWND h, win::UINT msg, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
                // System messages lie below WM_USER and also reach this window, so they are passed
                // on without being recorded.
                if (msg >= win::WM_USER) {
                    announced.push_back(msg);
                    EXPECT_EQ(w, win::WPARAM(QCoreApplication::applicationPid()));
                }
                return win::DefWindowProc(h, msg, w, l);
            });
        ASSERT_NE(monitor, 0u);
        m.init(c.id, 1000, false);
        // Lets messages still waiting in the queue reach the window before the list is compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(announced, c.announced) << c.id;
        m.timers.advance(10000);
        EXPECT_TRUE(m.timeOuts.empty()) << "Init alone never arms the timer";
        const QString identity = QStringLiteral("\tIdleWatch_") + c.id + QStringLiteral("\tclsIdleWatch.SetTimerInterval: ");
        EXPECT_TRUE(m.log().contains(identity)) << m.log().toStdString();
        win::DestroyWindow(monitor);
    }
}

TEST(IdleWatch, ForceShutDownMakesLaterCallsFailAsAGoneServer) {
    Monitor m;
    m.init("X", 1000, false);
    m.watch.ForceShutDown();
    try {
        m.watch.StartTimer();
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 462);
    }
}

TEST(GeneralLogInfo, CarriesItsValuesUnchangedAndAnUnfilledLevelTracesAsNormal) {
    clsGeneralLogInfo info;
    EXPECT_EQ(info.LogFilePath(), "");
    EXPECT_EQ(info.GlobalLog(), "");
    EXPECT_EQ(info.GlobalSummaryLog(), "");
    EXPECT_EQ(qint32(info.TraceLevel()), 0);
    // Both numbers are cast straight into the enum and must come back as they went in, neither
    // clamped nor replaced by a default.
    for (const qint32 level : {7, -1}) {
        info.SetTraceLevel(TRACE_LEVEL(level));
        EXPECT_EQ(qint32(info.TraceLevel()), level);
    }
    // The folder does not exist and the text ends in blanks; the setter neither checks nor trims
    // it.
    info.SetLogFilePath("/no/such/folder  ");
    EXPECT_EQ(info.LogFilePath(), "/no/such/folder  ");

    // Level 0 is what an unfilled object holds, as checked above, and Init must still write its
    // trace line at that level.
    Monitor m(TRACE_LEVEL(0));
    m.init("QNC_StaleDictationTimer", 1000, false);
    EXPECT_TRUE(m.log().contains("\tclsIdleWatch.SetTimerInterval: ")) << m.log().toStdString();
}
