/*
 * Times two sides of a case in pairs and reports medians. Each side returns a StepTime, by timeOf
 * for a whole step or by its own StepClock for parts of one; alternateTimed collects them by side
 * and sets the counters after the last iteration.
 */
#include "bench/support/Alternated.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sys/resource.h>
#include <vector>

namespace bench {
namespace {
// The process's CPU, every thread's (the editor's and the servlet's run in it), and that of
// the programs it started and has waited for.
StepTime now() {
    timespec cpu {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    rusage children {};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    // The steady clock's zero point is arbitrary, so a reading means something only as a
    // difference from another, which is how StepClock uses it.
    return {std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
            double(cpu.tv_sec) + double(cpu.tv_nsec) * 1e-9 + seconds(children.ru_utime) + seconds(children.ru_stime)};
}

// The value a fraction of the way from the least to the most (0.5: the median).
double atFraction(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The position may fall between two sorted values and is then interpolated: for 1, 2, 4, 8 and
    // 0.5 it is 1.5, which gives 2 + 0.5 * (4 - 2) = 3.
    const double at = fraction * double(values.size() - 1);
    const size_t below = size_t(at);
    // The last value has no neighbour above it to interpolate towards; a single value ends here
    // too.
    if (below + 1 >= values.size()) return values.back();
    return values[below] + (at - double(below)) * (values[below + 1] - values[below]);
}
}  // namespace

void StepClock::start() { m_started = now(); }

// Adds the stretch since the latest start and leaves that start in place, so each stop needs a
// start of its own or time is counted twice.
void StepClock::stop() {
    const StepTime stopped = now();
    m_total.seconds += stopped.seconds - m_started.seconds;
    m_total.cpuSeconds += stopped.cpuSeconds - m_started.cpuSeconds;
}

StepTime timeOf(const std::function<void()>& step) {
    StepClock clock;
    clock.start();
    step();
    clock.stop();
    return clock.time();
}

void alternate(benchmark::State& state, const std::function<void()>& wrapper, const std::function<void()>& raw) {
    alternateTimed(state, [&] { return timeOf(wrapper); }, [&] { return timeOf(raw); });
}

void alternateTimed(benchmark::State& state, const std::function<StepTime()>& wrapper, const std::function<StepTime()>& raw) {
    std::vector<StepTime> wrapperTimes, rawTimes;
    std::vector<double> ratios;
    for (auto _ : state) {
        // The pairs finished so far decide the order: with 0 the wrapper goes first, with 1 the
        // raw side, and so on.
        const bool wrapperFirst = wrapperTimes.size() % 2 == 0;
        const StepTime first = (wrapperFirst ? wrapper : raw)();
        const StepTime second = (wrapperFirst ? raw : wrapper)();
        // Stored by side, not by order of running, so that one index in both lists is one pair.
        wrapperTimes.push_back(wrapperFirst ? first : second);
        rawTimes.push_back(wrapperFirst ? second : first);
        // A raw time of zero gives no ratio, but both times still count in the medians.
        if (rawTimes.back().seconds > 0) ratios.push_back(wrapperTimes.back().seconds / rawTimes.back().seconds);
    }
    const auto median = [](const std::vector<StepTime>& times, double StepTime::*part) {
        std::vector<double> values;
        for (const StepTime& each : times) values.push_back(each.*part);
        return atFraction(values, 0.5);
    };
    state.counters["wrapper"] = median(wrapperTimes, &StepTime::seconds);
    state.counters["raw"] = median(rawTimes, &StepTime::seconds);
    state.counters["wrapper_cpu"] = median(wrapperTimes, &StepTime::cpuSeconds);
    state.counters["raw_cpu"] = median(rawTimes, &StepTime::cpuSeconds);
    // The median of the ratios, not the ratio of the medians: pairs 2/1, 3/3 and 10/4 have a
    // median of 3 on both sides, yet their ratios 2, 1 and 2.5 give 2. RatioMain.cpp recognises an
    // alternated case by this counter's name.
    state.counters["ratio"] = atFraction(ratios, 0.5);
    state.counters["ratio_low"] = atFraction(ratios, 0.25);
    state.counters["ratio_high"] = atFraction(ratios, 0.75);
}

}  // namespace bench
