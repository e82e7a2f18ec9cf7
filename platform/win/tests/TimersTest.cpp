#include "platform/win/tests/Peer.h"

#include "platform/win/Timers.h"
#include "platform/win/Windows.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <time.h>

using namespace win;

namespace {

struct TimerWindow {
    QList<WPARAM> ticks;
    HWND hwnd;
    TimerWindow() {
        hwnd = CreateWindowEx(0, QStringLiteral("TimerForm"), QStringLiteral("Timers"), 0, {}, 0,
                              [this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                                  if (m == WM_TIMER) ticks << w;
                                  return DefWindowProc(h, m, w, l);
                              });
    }
    ~TimerWindow() { DestroyWindow(hwnd); }
};

TEST(Timers, AWindowTimerTicksOncePerPeriodOnTheInjectedClock) {
    testsupport::TempFolder folder;
    TimerOverride clock;
    TimerWindow form;
    const DWORD start = GetTickCount();
    EXPECT_EQ(SetTimer(form.hwnd, 1, 100), 1u);
    EXPECT_EQ(SetTimer(form.hwnd, 2, 250), 2u);
    clock.advance(99);
    EXPECT_TRUE(form.ticks.isEmpty());
    clock.advance(401);
    EXPECT_EQ(form.ticks, (QList<WPARAM>{1, 1, 2, 1, 1, 1, 2}));  // 100 200 250 300 400 500 500
    EXPECT_EQ(GetTickCount() - start, 500u);

    // The same id replaces the timer; a killed one stops.
    SetTimer(form.hwnd, 1, 1000);
    form.ticks.clear();
    clock.advance(750);
    EXPECT_EQ(form.ticks, (QList<WPARAM>{2, 2, 2}));
    EXPECT_TRUE(KillTimer(form.hwnd, 2));
    EXPECT_FALSE(KillTimer(form.hwnd, 2));
    form.ticks.clear();
    clock.advance(250);
    EXPECT_EQ(form.ticks, QList<WPARAM>{1});
    KillTimer(form.hwnd, 1);
}

TEST(Timers, ATimerWithoutAWindowCallsItsProcedureAndATickIsNotReentered) {
    testsupport::TempFolder folder;
    TimerOverride clock;
    int calls = 0, nested = 0;
    ULONG_PTR id = 0;
    id = SetTimer(0, 0, 10, [&](HWND, UINT message, ULONG_PTR timer, DWORD) {
        EXPECT_EQ(message, WM_TIMER);
        EXPECT_EQ(timer, id);
        ++calls;
        if (calls == 1) {
            clock.advance(30);  // time passes while the first tick runs
            ++nested;
        }
    });
    ASSERT_NE(id, 0u);
    EXPECT_NE(SetTimer(0, 0, 10, [](HWND, UINT, ULONG_PTR, DWORD) {}), id);
    clock.advance(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(nested, 1);
    clock.advance(10);
    EXPECT_EQ(calls, 2);
    KillTimer(0, id);
    KillTimer(0, id + 1);
    EXPECT_EQ(SetTimer(0x7FFFFFF0, 1, 10), 0u);  // not a window
}

// Set again under its id, a timer without a window is the same timer, replaced: its period
// begins again, with the new procedure, from inside its own tick too.
TEST(Timers, ATimerWithoutAWindowSetAgainUnderItsIdIsMoved) {
    testsupport::TempFolder folder;
    TimerOverride clock;
    QList<DWORD> first, second;
    const DWORD start = GetTickCount();
    const ULONG_PTR id = SetTimer(0, 0, 100, [&](HWND, UINT, ULONG_PTR, DWORD) { first << GetTickCount() - start; });
    clock.advance(60);
    EXPECT_EQ(SetTimer(0, id, 100, [&](HWND, UINT, ULONG_PTR, DWORD) { second << GetTickCount() - start; }), id);
    clock.advance(240);
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(second, (QList<DWORD>{160, 260}));

    // Moved from its own tick to 30 ms on, then ticking each 30 ms with its new procedure.
    second.clear();
    SetTimer(0, id, 10, [&](HWND, UINT, ULONG_PTR timer, DWORD) {
        second << GetTickCount() - start;
        SetTimer(0, timer, 30, [&](HWND, UINT, ULONG_PTR, DWORD) { second << GetTickCount() - start; });
    });
    clock.advance(100);
    EXPECT_EQ(second, (QList<DWORD>{310, 340, 370, 400}));
    EXPECT_TRUE(KillTimer(0, id));
    EXPECT_NE(SetTimer(0, id, 10, [](HWND, UINT, ULONG_PTR, DWORD) {}), id) << "a killed id is not set again";
}

TEST(Timers, WithoutTheOverrideTimersRunOnTheEventLoop) {
    testsupport::TempFolder folder;
    TimerWindow form;
    SetTimer(form.hwnd, 5, 10);
    ASSERT_TRUE(wintest::waitUntil([&] { return form.ticks.size() >= 2; }, 5000));
    KillTimer(form.hwnd, 5);
    const auto seen = form.ticks.size();
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(form.ticks.size(), seen);
    EXPECT_EQ(form.ticks.first(), 5u);
}

// Posted work's single shot: due at once on the injected clock, one tick, gone after it
// (so its tick may set the next), cancelled by KillTimer; on the event loop it runs at the
// next turn, before a timer of any interval set with it.
TEST(Timers, ASingleShotTicksOnceAtOnceAndFireNextTakesOneTimerAtATime) {
    testsupport::TempFolder folder;
    {
        TimerOverride clock;
        QStringList ticks;
        const DWORD start = GetTickCount();
        const ULONG_PTR period = SetTimer(0, 0, 1000, [&](HWND, UINT, ULONG_PTR, DWORD) { ticks << "period"; });
        std::function<void()> shot = [&] {
            SetSingleShotTimer([&](HWND, UINT, ULONG_PTR, DWORD) {
                ticks << "shot";
                if (ticks.size() < 3) shot();
            });
        };
        shot();
        EXPECT_TRUE(clock.fireNext(0));  // the shot its tick set waits for the next step
        EXPECT_EQ(ticks, QStringList{"shot"});
        EXPECT_TRUE(clock.fireNext(0));
        EXPECT_EQ(GetTickCount() - start, 0u);
        clock.advance(0);
        EXPECT_EQ(ticks, (QStringList{"shot", "shot", "shot"}));
        EXPECT_FALSE(clock.fireNext(999));
        EXPECT_TRUE(clock.fireNext(1));
        EXPECT_EQ(ticks.last(), "period");
        EXPECT_EQ(GetTickCount() - start, 1000u);

        const ULONG_PTR cancelled = SetSingleShotTimer([&](HWND, UINT, ULONG_PTR, DWORD) { ticks << "cancelled"; });
        EXPECT_TRUE(KillTimer(0, cancelled));
        clock.advance(0);
        EXPECT_FALSE(ticks.contains("cancelled"));
        KillTimer(0, period);
    }
    QStringList ticks;
    const ULONG_PTR period = SetTimer(0, 0, 1, [&](HWND, UINT, ULONG_PTR, DWORD) { ticks << "period"; });
    SetSingleShotTimer([&](HWND, UINT, ULONG_PTR, DWORD) { ticks << "shot"; });
    ASSERT_TRUE(wintest::waitUntil([&] { return ticks.size() >= 3; }, 5000));
    KillTimer(0, period);
    EXPECT_EQ(ticks.first(), "shot");
    EXPECT_EQ(ticks.count("shot"), 1);
}

}  // namespace

TEST(Timers, TheTickCountWrapsAt32BitsAndTimersGoOnAcrossTheWrap) {
    testsupport::TempFolder folder;
    TimerOverride clock;
    clock.advance(0xFFFFFFFFu - GetTickCount() - 99);  // 100 ms before the wrap
    EXPECT_EQ(GetTickCount(), 0xFFFFFFFFu - 99);
    int ticks = 0;
    const DWORD start = GetTickCount();
    const ULONG_PTR id = SetTimer(0, 0, 150, [&](HWND, UINT, ULONG_PTR, DWORD) { ++ticks; });
    ASSERT_NE(id, 0u);
    clock.advance(150);
    EXPECT_EQ(GetTickCount(), 50u);
    EXPECT_EQ(GetTickCount() - start, 150u);  // differences stay right across the wrap
    EXPECT_EQ(ticks, 1);
    KillTimer(0, id);
}

// Another process (the hook host, the state program) writes its ticks into the same logs.
TEST(Timers, TheTickCountIsTheMachinesClockNotTheProcesss) {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const DWORD machine = DWORD(quint64(ts.tv_sec) * 1000 + quint64(ts.tv_nsec) / 1000000);
    EXPECT_LT(GetTickCount() - machine, 1000u);
}
