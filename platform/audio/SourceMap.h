#pragma once
// Which byte of the dictation each played sample came from. Output is appended in the
// order it is played, each run of source frames becoming frames / tempo output samples;
// a run may start anywhere after the last (skipped silence leaves a gap in the source).
// A stretched run may be heard ahead of its share of the output by `lead` samples: the
// stretcher plays pieces of the input at their own pace, so a sound inside a run comes
// out that much sooner (later, when the run is sped up) than the proportion would say.
#include <QtGlobal>

#include <vector>

namespace audio {

class SourceMap {
public:
    void clear() { m_runs.clear(); }
    bool empty() const { return m_runs.empty(); }
    void append(qint64 sourceOffset, qint64 frames, qint32 frameBytes, double tempo, double lead = 0);
    void removeLast() {
        if (!m_runs.empty()) m_runs.pop_back();
    }
    // Output samples mapped so far.
    double length() const { return m_runs.empty() ? 0.0 : m_runs.back().outputStart + m_runs.back().outputLength; }
    // The source byte (whole frames) played at output sample `sample`: the start of the
    // first run before it, the end of the last after it; -1 when nothing is mapped.
    qint64 sourceAt(double sample) const;
    // The output sample at which a source byte is played; one in a gap plays where the
    // next run begins, one past the end where the output ends. -1 when nothing is mapped.
    double outputAt(qint64 sourceOffset) const;

private:
    struct Run {
        double outputStart, outputLength, lead;
        qint64 sourceStart, frames;
        qint32 frameBytes;
        qint64 sourceEnd() const { return sourceStart + frames * frameBytes; }
        double heardStart() const { return outputStart - lead; }
    };
    std::vector<Run> m_runs;
};

}  // namespace audio
