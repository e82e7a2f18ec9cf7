#include "platform/audio/SourceMap.h"

#include <algorithm>
#include <cmath>

namespace audio {

void SourceMap::append(qint64 sourceOffset, qint64 frames, qint32 frameBytes, double tempo, double lead) {
    if (frames <= 0 || frameBytes <= 0 || tempo <= 0) return;
    const double length = double(frames) / tempo;
    m_runs.push_back({this->length(), length, std::clamp(lead, -length, length), sourceOffset, frames, frameBytes});
}

qint64 SourceMap::sourceAt(double sample) const {
    if (m_runs.empty()) return -1;
    auto after = std::upper_bound(m_runs.begin(), m_runs.end(), sample,
                                  [](double s, const Run& r) { return s < r.heardStart(); });
    if (after == m_runs.begin()) return m_runs.front().sourceStart;
    const Run& r = *(after - 1);
    const double share = std::clamp((sample - r.heardStart()) / r.outputLength, 0.0, 1.0);
    return r.sourceStart + qint64(std::floor(share * double(r.frames))) * r.frameBytes;
}

double SourceMap::outputAt(qint64 sourceOffset) const {
    if (m_runs.empty()) return -1;
    const auto run = std::partition_point(m_runs.begin(), m_runs.end(), [&](const Run& r) { return r.sourceEnd() <= sourceOffset; });
    if (run == m_runs.end()) return length();
    const double within = sourceOffset <= run->sourceStart
                              ? 0.0
                              : double(sourceOffset - run->sourceStart) / run->frameBytes / double(run->frames) * run->outputLength;
    return std::max(0.0, run->heardStart() + within);
}

}  // namespace audio
