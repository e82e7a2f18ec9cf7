#include "platform/win/Timers.h"

#include "platform/win/Machine.h"
#include "platform/win/Windows.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QTimer>

#include <map>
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
    TimerOverride* override = nullptr;
    quint64 overrideMs = 0;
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
        if (timer->callback) timer->callback(timer->window, WM_TIMER, timer->id, GetTickCount());
        else SendMessage(timer->window, WM_TIMER, timer->id, 0);
    } catch (const std::exception& e) {  // never into the event loop
        OutputDebugString(QStringLiteral("Timer %1: %2").arg(timer->id).arg(QString::fromLocal8Bit(e.what())));
    }
    timer->running = false;
}

void startRunning(const std::shared_ptr<Timer>& timer) {
    timer->qtimer = std::make_unique<QTimer>();
    timer->qtimer->setInterval(int(timer->elapseMs));
    std::weak_ptr<Timer> weak = timer;
    QObject::connect(timer->qtimer.get(), &QTimer::timeout, [weak] {
        if (auto t = weak.lock()) tick(t);
    });
    timer->qtimer->start();
}

}  // namespace

ULONG_PTR SetTimer(HWND window, ULONG_PTR id, UINT elapseMs, TIMERPROC callback) {
    if (window && !IsWindow(window)) {
        SetLastError(error::INVALID_WINDOW_HANDLE);
        return 0;
    }
    State& s = state();
    QMutexLocker lock(&s.mutex);
    if (!window) id = ++s.nextAnonymousId;
    auto timer = std::make_shared<Timer>();
    timer->window = window;
    timer->id = id;
    timer->elapseMs = std::max<UINT>(elapseMs, 1);
    timer->callback = std::move(callback);
    if (s.override) timer->dueMs = s.overrideMs + timer->elapseMs;
    else startRunning(timer);
    s.timers[{window, id}] = timer;
    return id;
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

DWORD GetTickCount() {
    State& s = state();
    QMutexLocker lock(&s.mutex);
    static const quint64 start = monotonicMs() - 1000;
    return DWORD(s.override ? s.overrideMs : monotonicMs() - start);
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
    for (;;) {
        std::shared_ptr<Timer> next;
        {
            QMutexLocker lock(&s.mutex);
            for (auto& [key, timer] : s.timers)
                if (timer->dueMs <= target && (!next || timer->dueMs < next->dueMs)) next = timer;
            if (!next) {
                s.overrideMs = std::max(s.overrideMs, target);  // a tick may have moved it further
                return;
            }
            s.overrideMs = next->dueMs;
            next->dueMs += next->elapseMs;
        }
        tick(next);
    }
}

DWORD TimerOverride::elapsed() const { return GetTickCount(); }

}  // namespace win
