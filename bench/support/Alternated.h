#pragma once
// A case whose two sides wait on the disk: each side's time swings with the machine's load
// far more than the two differ, so the sides are run in turn, alike, and compared pair by pair.
#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

// What a step's clock read: its seconds, and the CPU seconds of the process (all its threads)
// and of the programs it started and waited for.
struct StepTime {
    double seconds = 0;
    double cpuSeconds = 0;
};

// A clock over a part of a step: the time between each start and stop, added up.
class StepClock {
public:
    void start();
    void stop();
    StepTime time() const { return m_total; }

private:
    StepTime m_total, m_started;
};

// The time of one step, whole.
StepTime timeOf(const std::function<void()>& step);

// Runs one step of each side per iteration, in turn (wrapper then raw, then raw then
// wrapper, so that neither always follows the other), each timed alone. The run reports
// each side's median time per step ("wrapper", "raw", in seconds; "wrapper_cpu", "raw_cpu",
// its CPU), the median of the pairs' ratios ("ratio"), which the main prints as the
// case's ratio, and its spread: the ratios a quarter and three quarters of the way from the
// least ("ratio_low", "ratio_high"). A pair's two steps meet nearly the same load, and a
// sync that stalls sways one pair, not the median.
void alternate(benchmark::State& state, const std::function<void()>& wrapper, const std::function<void()>& raw);
// The same for steps that time only a part of what they do, each its own time.
void alternateTimed(benchmark::State& state, const std::function<StepTime()>& wrapper, const std::function<StepTime()>& raw);

}  // namespace bench
