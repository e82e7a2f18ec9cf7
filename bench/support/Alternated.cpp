#include "bench/support/Alternated.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {
namespace {
double secondsOf(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2) return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}
}  // namespace

void alternate(benchmark::State& state, const std::function<void()>& wrapper, const std::function<void()>& raw) {
    std::vector<double> wrapperTimes, rawTimes, ratios;
    for (auto _ : state) {
        const bool wrapperFirst = wrapperTimes.size() % 2 == 0;
        const double first = secondsOf(wrapperFirst ? wrapper : raw);
        const double second = secondsOf(wrapperFirst ? raw : wrapper);
        wrapperTimes.push_back(wrapperFirst ? first : second);
        rawTimes.push_back(wrapperFirst ? second : first);
        if (rawTimes.back() > 0) ratios.push_back(wrapperTimes.back() / rawTimes.back());
    }
    state.counters["wrapper"] = median(wrapperTimes);
    state.counters["raw"] = median(rawTimes);
    state.counters["ratio"] = median(ratios);
}

}  // namespace bench
