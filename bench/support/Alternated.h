#pragma once
// A case whose two sides wait on the disk: each side's time swings with the machine's load
// far more than the two differ, so the sides are run in turn, alike, and compared pair by pair.
#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

// Runs one step of each side per iteration, in turn (wrapper then raw, then raw then
// wrapper, so that neither always follows the other), each timed alone. The run reports
// each side's median time per step ("wrapper", "raw", in seconds) and the median of the
// pairs' ratios ("ratio"), which the main prints as the case's ratio: a pair's two steps
// meet nearly the same load, and a sync that stalls sways one pair, not the median.
void alternate(benchmark::State& state, const std::function<void()>& wrapper, const std::function<void()>& raw);

}  // namespace bench
