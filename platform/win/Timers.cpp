#include "platform/win/Timers.h"

#include "platform/win/Machine.h"
#include "platform/win/Windows.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTimer>

#include <atomic>
#include <map>
#include <vector>
#include <time.h>

namespace win {
namespace {

struct Timer {
    HWND window = 0;
    ULONG_PTR id = 0;
    UINT elapseMs = 0;
    TIMERPROC callback;
    std::unique_ptr<QTimer> qtimer;  // while timers run by themselves
    quint64 dueMs = 0;               // while a TimerOverride drives them
    bool running = false;
    bool singleShot = false;
};

struct Key {
    HWND window;
    ULONG_PTR id;
    bool operator<(const Key& o) const { return window != o.window ? window < o.window : id < o.id; }
};

struct State {
    QRecursiveMutex mutex;
    std::map<Key, std::shared_ptr<Timer>> timers;
    ULONG_PTR nextAnonymousId = 0x7FF0;
    // Read without the lock by GetTickCount, which the players ask many times a second.
    std::atomic<TimerOverride*> override = nullptr;
    std::atomic<quint64> overrideMs = 0;
};
State& state() {
    static State s;
    return s;
}

quint64 monotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return quint64(ts.tv_sec) * 1000 + quint64(ts.tv_nsec) / 1000000;
}

void tick(const std::shared_ptr<Timer>& timer) {
    if (timer->running) return;  // the earlier tick is still being handled
    if (timer->window && !IsWindow(timer->window)) {
        KillTimer(timer->window, timer->id);
        return;
    }
    timer->running = true;
    try {
        // A copy, as the tick may set the timer again with another procedure.
        if (const TIMERPROC callback = timer->callback) callback(timer->window, WM_TIMER, timer->id, GetTickCount());
        else SendMessage(timer->window, WM_TIMER, timer->id, 0);
    } catch (const std::exception& e) {  // never into the event loop
        OutputDebugString(QStringLiteral("Timer %1: %2").arg(timer->id).arg(QString::fromLocal8Bit(e.what())));
    }
    timer->running = false;
}

// A single shot is gone before its tick runs, so that the tick may set the next one.
void fire(const std::shared_ptr<Timer>& timer) {
    if (timer->singleShot) KillTimer(timer->window, timer->id);
    tick(timer);
}

void startRunning(const std::shared_ptr<Timer>& timer) {
    timer->qtimer = std::make_unique<QTimer>();
    // The Windows rule coalesces no timer that asked for none, and a coarse one here would
    // fire up to a twentieth of its period late: a word lit as it is first heard waits on it.
    timer->qtimer->setTimerType(Qt::PreciseTimer);
    timer->qtimer->setInterval(int(timer->elapseMs));
    timer->qtimer->setSingleShot(timer->singleShot);
    std::weak_ptr<Timer> weak = timer;
    QObject::connect(timer->qtimer.get(), &QTimer::timeout, [weak] {
        if (auto t = weak.lock()) fire(t);
    });
    timer->qtimer->start();
}

ULONG_PTR addTimer(std::shared_ptr<Timer> timer) {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    if (!timer->window) timer->id = ++s.nextAnonymousId;
    if (s.override) timer->dueMs = s.overrideMs + timer->elapseMs;
    else startRunning(timer);
    s.timers[{timer->window, timer->id}] = timer;
    return timer->id;
}

// The Windows rule for a timer set again under its id, with its window or without one: it
// is the same timer, its period begun again from now. Moved in place, so a timer set again
// for every buffer a device takes costs no new one.
bool moveTimer(const Key& key, UINT elapseMs, const TIMERPROC& callback) {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    const auto it = s.timers.find(key);
    if (it == s.timers.end()) return false;
    Timer& timer = *it->second;
    timer.elapseMs = std::max<UINT>(elapseMs, 1);
    timer.callback = callback;
    timer.singleShot = false;
    if (s.override) timer.dueMs = s.overrideMs + timer.elapseMs;
    else if (timer.qtimer) {
        timer.qtimer->setSingleShot(false);
        timer.qtimer->start(int(timer.elapseMs));
    }
    return true;
}

// The timer due first within target, the clock moved to it; null when none is.
std::shared_ptr<Timer> nextDue(State& s, quint64 target) {
    QMutexLocker lock(&s.mutex);
    std::shared_ptr<Timer> next;
    for (auto& [key, timer] : s.timers)
        if (timer->dueMs <= target && (!next || timer->dueMs < next->dueMs)) next = timer;
    if (!next) return nullptr;
    s.overrideMs = std::max(s.overrideMs.load(), next->dueMs);
    next->dueMs += next->elapseMs;
    return next;
}

}  // namespace

ULONG_PTR SetTimer(HWND window, ULONG_PTR id, UINT elapseMs, TIMERPROC callback) {
    if (window && !IsWindow(window)) {
        SetLastError(error::INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (id && moveTimer({window, id}, elapseMs, callback)) return id;
    auto timer = std::make_shared<Timer>();
    timer->window = window;
    timer->id = id;
    timer->elapseMs = std::max<UINT>(elapseMs, 1);
    timer->callback = std::move(callback);
    return addTimer(std::move(timer));
}

ULONG_PTR SetSingleShotTimer(TIMERPROC callback) {
    auto timer = std::make_shared<Timer>();
    timer->singleShot = true;
    timer->callback = std::move(callback);
    return addTimer(std::move(timer));
}

BOOL KillTimer(HWND window, ULONG_PTR id) {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    const auto it = s.timers.find({window, id});
    if (it == s.timers.end()) {
        SetLastError(error::INVALID_PARAMETER);
        return FALSE;
    }
    if (it->second->qtimer) it->second->qtimer.release()->deleteLater();  // may be the one ticking now
    s.timers.erase(it);
    return TRUE;
}

// The machine's clock, not the process's: ticks written by the editor, the hook host and the
// state program land in one productivity log and are subtracted from one another.
DWORD GetTickCount() {
    State& s = state();
    return DWORD(s.override ? s.overrideMs.load() : monotonicMs());
}

TimerOverride::TimerOverride() {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.overrideMs = GetTickCount();
    for (auto& [key, timer] : s.timers) {
        if (timer->qtimer) timer->qtimer.release()->deleteLater();
        timer->dueMs = s.overrideMs + timer->elapseMs;
    }
    s.override = this;
}

// GCC 12 takes the atomics of the function's static State, once the mutex locker is inlined
// beside them, for a write past an object of size 0 (a false -Wstringop-overflow).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
TimerOverride::~TimerOverride() {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.override = nullptr;
    for (auto& [key, timer] : s.timers) startRunning(timer);
}

void TimerOverride::advance(DWORD ms) {
    State& s = state();
    const quint64 target = [&] {
        QMutexLocker lock(&s.mutex);
        return s.overrideMs + ms;
    }();
    while (const std::shared_ptr<Timer> next = nextDue(s, target)) fire(next);
    QMutexLocker lock(&s.mutex);
    s.overrideMs = std::max(s.overrideMs.load(), target);  // a tick may have moved it further
}
void TimerOverride::stall(DWORD ms) {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.overrideMs = s.overrideMs + ms;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool TimerOverride::fireNext(DWORD ms) {
    State& s = state();
    std::vector<std::shared_ptr<Timer>> due;
    {
        QMutexLocker lock(&s.mutex);
        const quint64 target = s.overrideMs + ms;
        quint64 first = target + 1;
        for (auto& [key, timer] : s.timers) first = std::min(first, timer->dueMs);
        if (first > target) {
            s.overrideMs = target;
            return false;
        }
        s.overrideMs = std::max(s.overrideMs.load(), first);
        for (auto& [key, timer] : s.timers) {
            if (timer->dueMs != first) continue;
            timer->dueMs += timer->elapseMs;
            due.push_back(timer);
        }
    }
    for (const std::shared_ptr<Timer>& timer : due) {
        const bool stillSet = [&] {
            QMutexLocker lock(&s.mutex);
            const auto it = s.timers.find({timer->window, timer->id});
            return it != s.timers.end() && it->second == timer;
        }();
        if (stillSet) fire(timer);  // an earlier tick of the step may have killed it
    }
    return true;
}

DWORD TimerOverride::elapsed() const { return GetTickCount(); }

}  // namespace win
