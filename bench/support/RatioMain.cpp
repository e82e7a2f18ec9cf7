// The main of every benchmark program: the usual console report, then for each case
// run both as "<case>/wrapper" and "<case>/raw" the ratio of their times per iteration,
// each side's best when --benchmark_repetitions runs it several times.
#include <QCoreApplication>
#ifdef QUILLON_BENCH_WIDGETS
#include <QApplication>
#endif
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // The registered name alone, without the "/iterations:3" a fixed count adds.
            const std::string& name = run.run_name.function_name;
            const auto slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            const auto [side, first] = m_times[name.substr(0, slash)].try_emplace(name.substr(slash + 1), run.GetAdjustedRealTime());
            if (!first) side->second = std::min(side->second, run.GetAdjustedRealTime());
        }
    }
    void printRatios() const {
        bool heading = false;
        for (const auto& [name, sides] : m_times) {
            const auto wrapper = sides.find("wrapper");
            const auto raw = sides.find("raw");
            if (wrapper == sides.end() || raw == sides.end() || raw->second <= 0) continue;
            if (!heading) std::printf("\nwrapper/raw time ratios\n");
            heading = true;
            std::printf("  %-40s %6.2f\n", name.c_str(), wrapper->second / raw->second);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> m_times;
};
}  // namespace

int main(int argc, char** argv) {
#ifdef QUILLON_BENCH_WIDGETS
    // Word-processor documents need widgets; without a display they go offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
