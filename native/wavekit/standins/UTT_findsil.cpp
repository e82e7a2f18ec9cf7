// Stand-in of the silence finder: reads the control file (feature file, first frame, last
// frame, dictation file), finds the pauses of the range by the frames' energy, and writes
// the result file: "RANGE first last count", then for every pause a label line with the
// frame in the pause's middle, the pause's length in tenths of a second and the energy
// floor. A frame is quiet below the floor plus the threshold (-st, decibels); a pause
// is at least -sw frames long.
#include "shared/toolkit/Usage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const char* usage = "UTT_findsil -c <control file> -r <result file> [-st <decibels>] [-sw <frames>]";
    if (toolkit::usageRequested(argc, argv, usage)) return 0;
    if (const char* bad = toolkit::longSwitch(argc, argv)) return toolkit::unknownArgument("UTT_findsil", bad, usage);
    std::string control, result;
    double threshold = 10;
    int shortestPause = 10;
    // The real tool's other options change nothing here.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-c") == 0) control = argv[++i];
        else if (std::strcmp(argv[i], "-r") == 0) result = argv[++i];
        else if (std::strcmp(argv[i], "-st") == 0) threshold = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "-sw") == 0) shortestPause = std::max(1, std::atoi(argv[++i]));
    }
    if (control.empty() || result.empty()) return toolkit::usageError("UTT_findsil", "-c and -r are required", usage);
    std::ifstream ctl(control);
    std::string features, dictation;
    long first = 0, last = -1;
    if (!(ctl >> features >> first >> last)) return toolkit::jobFailed("UTT_findsil", "no control line in ", control.c_str());
    std::ifstream in(features, std::ios::binary);
    std::uint32_t count = 0;
    if (!in.read(reinterpret_cast<char*>(&count), 4)) return toolkit::jobFailed("UTT_findsil", "no features in ", features.c_str());
    std::vector<float> values(count);
    in.read(reinterpret_cast<char*>(values.data()), std::streamsize(count * 4));
    const long frames = long(count / 13);
    last = std::min(last, frames - 1);
    std::vector<double> energy;
    for (long f = std::max(first, 0L); f <= last; ++f) energy.push_back(values[size_t(f) * 13]);
    const double floor = energy.empty() ? 0 : *std::min_element(energy.begin(), energy.end());

    struct Pause {
        long middle;
        long length;
    };
    std::vector<Pause> pauses;
    long runStart = -1;
    for (size_t i = 0; i <= energy.size(); ++i) {
        const bool quiet = i < energy.size() && energy[i] < floor + threshold;
        if (quiet && runStart < 0) runStart = long(i);
        if (!quiet && runStart >= 0) {
            const long length = long(i) - runStart;
            if (length >= shortestPause) pauses.push_back({first + runStart + length / 2, length});
            runStart = -1;
        }
    }
    std::FILE* out = std::fopen(result.c_str(), "w");
    if (!out) return toolkit::jobFailed("UTT_findsil", "the result file cannot be written: ", result.c_str());
    std::fprintf(out, "RANGE %ld %ld %zu\n", first, last, pauses.size());
    for (const Pause& p : pauses) std::fprintf(out, "%ld %.2f %.2f\n", p.middle, p.length / 10.0, floor);
    return std::fclose(out) == 0 ? 0 : toolkit::jobFailed("UTT_findsil", "the result file cannot be written: ", result.c_str());
}
