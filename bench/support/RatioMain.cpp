// The main of every benchmark program: the usual console report, then for each case
// run both as "<case>/wrapper" and "<case>/raw" the ratio of their times per iteration,
// each side's best when --benchmark_repetitions runs it several times; for each case whose
// sides run in turn (bench::alternate) the ratio it measured, the median of the repetitions', and
// the middle half of that repetition's pairs, with each side's wall time and CPU;
// and for each case run as "<case>/by_size" at several sizes (its one argument) its time per size and how it grows: the slope of
// log time over log size, 1 for a cost in proportion to the size.
#include <QCoreApplication>
#ifdef QUILLON_BENCH_WIDGETS
#include <QApplication>

#include "shared/toolkit/HeadlessStart.h"
#endif
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <string>
#include <vector>

namespace {
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // The registered name alone, without the "/iterations:3" a fixed count adds.
            const std::string& name = run.run_name.function_name;
            if (name.ends_with("/by_size") && !run.run_name.args.empty()) {
                const double size = std::atof(run.run_name.args.c_str());
                const std::string grown = name.substr(0, name.size() - std::strlen("/by_size"));
                const auto [time, first] = m_growth[grown].try_emplace(size, run.GetAdjustedRealTime());
                if (!first) time->second = std::min(time->second, run.GetAdjustedRealTime());
                m_units[grown] = benchmark::GetTimeUnitString(run.time_unit);
                continue;
            }
            const auto slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            if (const auto ratio = run.counters.find("ratio"); ratio != run.counters.end()) {
                const auto counter = [&](const char* key) {
                    const auto found = run.counters.find(key);
                    return found == run.counters.end() ? ratio->second.value : found->second.value;
                };
                m_alternated[name.substr(0, slash)].push_back({ratio->second.value, counter("ratio_low"), counter("ratio_high"),
                                                               counter("wrapper"), counter("raw"), counter("wrapper_cpu"),
                                                               counter("raw_cpu")});
                continue;
            }
            const auto [side, first] = m_times[name.substr(0, slash)].try_emplace(name.substr(slash + 1), run.GetAdjustedRealTime());
            if (!first) side->second = std::min(side->second, run.GetAdjustedRealTime());
        }
    }
    void printRatios() const {
        std::map<std::string, double> ratios;
        for (const auto& [name, sides] : m_times) {
            const auto wrapper = sides.find("wrapper");
            const auto raw = sides.find("raw");
            if (wrapper != sides.end() && raw != sides.end() && raw->second > 0) ratios[name] = wrapper->second / raw->second;
        }
        // An alternated case: the median repetition's ratio, with the spread of its pairs.
        std::map<std::string, Alternated> spreads;
        for (auto [name, measured] : m_alternated) {
            std::nth_element(measured.begin(), measured.begin() + std::ptrdiff_t(measured.size() / 2), measured.end(),
                             [](const Alternated& a, const Alternated& b) { return a.ratio < b.ratio; });
            spreads[name] = measured[measured.size() / 2];
            ratios[name] = spreads[name].ratio;
        }
        if (!ratios.empty()) std::printf("\nwrapper/raw time ratios\n");
        for (const auto& [name, ratio] : ratios) {
            std::printf("  %-40s %6.2f", name.c_str(), ratio);
            if (const auto spread = spreads.find(name); spread != spreads.end()) {
                const Alternated& a = spread->second;
                if (a.low != a.high) std::printf("   (pairs' middle half %.2f-%.2f)", a.low, a.high);
                // Each side's median wall time and CPU: beside a load, a side whose CPU grew is
                // one the scheduler slowed, not one that did more.
                std::printf("   wall %.1f / %.1f ms, cpu %.1f / %.1f ms", a.wrapper * 1e3, a.raw * 1e3, a.wrapperCpu * 1e3, a.rawCpu * 1e3);
            }
            std::printf("\n");
        }
    }

    void printGrowth() const {
        for (const auto& [name, times] : m_growth) {
            std::printf("\n");
            for (const auto& [size, time] : times)
                std::printf("  %-40s %10.0f %12.3f %s\n", name.c_str(), size, time, m_units.at(name));
            if (times.size() < 2) continue;
            // The least-squares slope through the points (log size, log time).
            double sx = 0, sy = 0, sxx = 0, sxy = 0;
            for (const auto& [size, time] : times) {
                const double x = std::log(size), y = std::log(time);
                sx += x, sy += y, sxx += x * x, sxy += x * y;
            }
            const double n = double(times.size());
            std::printf("growth %s %.2f\n", name.c_str(), (n * sxy - sx * sy) / (n * sxx - sx * sx));
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> m_times;
    struct Alternated {
        double ratio, low, high;
        double wrapper, raw, wrapperCpu, rawCpu;  // each side's median seconds
    };
    std::map<std::string, std::vector<Alternated>> m_alternated;  // each repetition's
    std::map<std::string, std::map<double, double>> m_growth;  // time by size
    std::map<std::string, const char*> m_units;
};
}  // namespace

int main(int argc, char** argv) {
    // The allocator raises its threshold for mapping large blocks each time one is freed,
    // so that a case's large buffers would be mapped or not by what ran before it: fixed
    // at its default, a case's time does not depend on the order of the cases.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#ifdef QUILLON_BENCH_WIDGETS
    // Word-processor documents need widgets; without a display they go offscreen.
    toolkit::chooseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    reporter.printGrowth();
    benchmark::Shutdown();
    return 0;
}
