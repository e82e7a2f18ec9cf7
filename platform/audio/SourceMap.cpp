/*
 * Keeps two ordered lists, the appended runs and the measured progress points, and answers from
 * them both ways between source bytes and output samples. Both ways meet in a count of input
 * frames: the runs tie it to bytes, while the points tie it to samples, by interpolation between
 * them and at the runs' tempo past the last. outputAt keeps its last answer, which a change to the
 * map drops where it could alter it.
 */
#include "platform/audio/SourceMap.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

// The first of the sorted [first, last) that is not `before`, looked for from the back: the
// player asks mostly about what it gave out last, which a search from the middle of a long
// play reaches through as many cache misses as halvings.
template <class It, class Before>
It partitionFromBack(It first, It last, Before before) {
    // Steps back 1, 2, 4 and so on until an element is `before`, then halves only that last
    // stretch. With 100 elements and the answer at 97, it probes 99, 97 and 93, then searches 94
    // to 96.
    It high = last;
    for (qptrdiff step = 1; high != first; step *= 2) {
        const It low = high - std::min(step, qptrdiff(high - first));
        if (before(*low)) return std::partition_point(low + 1, high, before);
        high = low;
    }
    return first;
}

}  // namespace

void SourceMap::append(qint64 sourceOffset, qint64 frames, qint32 frameBytes, double tempo) {
    if (frames <= 0 || frameBytes <= 0 || tempo <= 0) return;
    // A run's output starts where the one before ends: after 800 frames at tempo 0.5 from 0, the
    // next starts at 1600.
    const double nominalStart = m_runs.empty() ? 0.0 : m_runs.back().nominalStart + double(m_runs.back().frames) / m_runs.back().tempo;
    m_runs.push_back({input(), nominalStart, sourceOffset, frames, frameBytes, tempo});
    forgetUnsettled();
}

void SourceMap::progress(double taken, double heard) {
    const Point last = m_points.empty() ? Point{0, 0} : m_points.back();
    // Neither coordinate may fall, which keeps the points sorted for searches by input and by
    // output alike; one of the two may stand still.
    if (taken < last.input || heard < last.output || (taken == last.input && heard == last.output)) return;
    m_points.push_back({taken, heard});
    forgetUnsettled();
}

void SourceMap::restartAt(double taken, double heard) {
    while (!m_points.empty() && (m_points.back().input > taken || m_points.back().output > heard)) m_points.pop_back();
    // Even a settled answer goes, as the points it lay between may just have been removed.
    m_asked.reset();
    progress(taken, heard);
}

double SourceMap::nominal(double x) const {
    if (m_runs.empty()) return 0;
    auto run = partitionFromBack(m_runs.begin(), m_runs.end(), [&](const Run& r) { return r.inputStart <= x; });
    // The search gives the first run that starts after x, so the run holding x is the one before
    // it.
    if (run != m_runs.begin()) --run;
    return run->nominalStart + std::max(0.0, x - run->inputStart) / run->tempo;
}

double SourceMap::inputOfNominal(double n) const {
    if (m_runs.empty()) return 0;
    auto run = partitionFromBack(m_runs.begin(), m_runs.end(), [&](const Run& r) { return r.nominalStart <= n; });
    if (run != m_runs.begin()) --run;
    return std::min(run->inputStart + std::max(0.0, n - run->nominalStart) * run->tempo, input());
}

double SourceMap::outputOfInput(double x) const {
    if (m_points.empty()) return nominal(x);
    const auto next = partitionFromBack(m_points.begin(), m_points.end(), [&](const Point& p) { return p.input <= x; });
    if (next == m_points.end()) return m_points.back().output + nominal(x) - nominal(m_points.back().input);
    const Point before = next == m_points.begin() ? Point{0, 0} : *(next - 1);
    if (next->input <= before.input) return next->output;
    // Between points (400, 500) and (800, 1100), input 600 is halfway and gives 800.
    return before.output + (x - before.input) / (next->input - before.input) * (next->output - before.output);
}

double SourceMap::inputAt(double sample) const {
    if (m_points.empty()) return inputOfNominal(sample);
    const auto next = partitionFromBack(m_points.begin(), m_points.end(), [&](const Point& p) { return p.output <= sample; });
    if (next == m_points.end()) {
        const Point& last = m_points.back();
        return std::min(inputOfNominal(nominal(last.input) + sample - last.output), input());
    }
    const Point before = next == m_points.begin() ? Point{0, 0} : *(next - 1);
    if (next->output <= before.output) return next->input;
    return std::min(before.input + (sample - before.output) / (next->output - before.output) * (next->input - before.input), input());
}

qint64 SourceMap::sourceAt(double sample) const {
    if (m_runs.empty()) return -1;
    const double x = inputAt(std::max(sample, 0.0));
    auto run = partitionFromBack(m_runs.begin(), m_runs.end(), [&](const Run& r) { return r.inputStart <= x; });
    if (run != m_runs.begin()) --run;
    const double within = std::clamp(x - run->inputStart, 0.0, double(run->frames));
    // Cut to a whole frame: 10.7 frames into a run at byte 1000 with 2-byte frames is byte 1020.
    return run->sourceStart + qint64(std::floor(within)) * run->frameBytes;
}

double SourceMap::inputOf(qint64 sourceOffset) const {
    if (m_runs.empty()) return -1;
    // Searching by source end needs the runs appended in ascending source order.
    const auto run = partitionFromBack(m_runs.begin(), m_runs.end(), [&](const Run& r) { return r.sourceEnd() <= sourceOffset; });
    if (run == m_runs.end()) return input();
    const double within = sourceOffset <= run->sourceStart ? 0.0 : double(sourceOffset - run->sourceStart) / run->frameBytes;
    return run->inputStart + within;
}

double SourceMap::outputAt(qint64 sourceOffset) const {
    if (m_runs.empty()) return -1;
    if (m_asked && m_asked->sourceOffset == sourceOffset) return m_asked->output;
    const double x = inputOf(sourceOffset);
    // Strictly before both the input's end and the last point, the answer rests on points already
    // there, so later runs and points cannot move it.
    const bool settled = x < input() && !m_points.empty() && x < m_points.back().input;
    m_asked = Asked{sourceOffset, x >= input() ? length() : std::max(0.0, outputOfInput(x)), settled};
    return m_asked->output;
}

}  // namespace audio
