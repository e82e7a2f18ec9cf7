#pragma once
// Which byte of the dictation each played sample came from. The source is appended in runs
// in the order it is played (skipped silence leaves a gap between two), each run of frames
// becoming frames / tempo output samples. A stretcher gives no run exactly its share, nor
// at once: where its progress is known (the input it had taken when it had given out so
// many samples) the map follows that, and goes on at the runs' tempo past the last point.
#include <QtGlobal>

#include <optional>
#include <vector>

namespace audio {

class SourceMap {
public:
    void clear() {
        m_runs.clear();
        m_points.clear();
        m_asked.reset();
    }
    bool empty() const { return m_runs.empty(); }
    void append(qint64 sourceOffset, qint64 frames, qint32 frameBytes, double tempo);
    // The input frames appended so far.
    double input() const { return m_runs.empty() ? 0.0 : m_runs.back().inputStart + double(m_runs.back().frames); }
    // The sound of input frame `taken` (counted over the runs) was heard at output sample
    // `heard`. A point that would go back on an earlier one is left out.
    void progress(double taken, double heard);
    // The stretcher started afresh at input frame `taken`, which is heard from output sample
    // `heard` exactly: the points past either (what it said of input it was flushed beyond) go.
    void restartAt(double taken, double heard);
    // Output samples mapped: all of the input, at the runs' tempo past the last point.
    double length() const { return outputOfInput(input()); }
    // The source byte (whole frames) played at output sample `sample`: the start of the
    // first run before it, the end of the last after it; -1 when nothing is mapped.
    qint64 sourceAt(double sample) const;
    // The output sample at which a source byte is played; one in a gap plays where the
    // next run begins, one past the end where the output ends. -1 when nothing is mapped.
    double outputAt(qint64 sourceOffset) const;
    // The input frame heard at output sample `sample` (clamped to the input).
    double inputAt(double sample) const;
    // The input frame (counted over the runs) of a source byte: one in a gap is the next
    // run's first, one past the end the input's end. -1 when nothing is mapped.
    double inputOf(qint64 sourceOffset) const;

private:
    struct Run {
        double inputStart, nominalStart;  // frames before it, and their output at the runs' tempi
        qint64 sourceStart, frames;
        qint32 frameBytes;
        double tempo;
        qint64 sourceEnd() const { return sourceStart + frames * frameBytes; }
    };
    struct Point {
        double input, output;
    };
    // Output at the runs' own tempi up to input frame x, and back.
    double nominal(double x) const;
    double inputOfNominal(double n) const;
    double outputOfInput(double x) const;
    std::vector<Run> m_runs;
    std::vector<Point> m_points;
    // The last outputAt answered, until the map changes where it lies: the play clock asks it of
    // the next word to light several times for every block converted. One between two points
    // (settled) stays as runs and points come after it.
    struct Asked {
        qint64 sourceOffset;
        double output;
        bool settled;
    };
    void forgetUnsettled() {
        if (m_asked && !m_asked->settled) m_asked.reset();
    }
    mutable std::optional<Asked> m_asked;
};

}  // namespace audio
