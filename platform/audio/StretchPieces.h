#pragma once
// Where the stretcher's output first plays an input frame. Each piece it gives out is its
// input's own samples (to its arithmetic's rounding), faded in over the last piece's tail,
// which fades out under it; so the output still held is searched for the pieces around a
// frame, and each place that plays it at half its level or more is a candidate: a piece's
// unmixed run, the first half of the fade-out after it (the piece's input going on), the
// second half of a lead-in. Slowed, a frame is played by two or three pieces, each going
// back on the last one's frames; the frame is heard where what follows it, its opening,
// plays most as it is (a word begun in a piece's last samples is heard whole in the next).
// A frame the stretcher left out (sped up) is heard where the piece after it has faded in to
// half its level. A piece of a steady tone, which plays alike a period away, is placed where
// the cross-fade before it played its lead-in over the last piece's input going on. Frames
// are counted as the source map counts its input, output samples from the converter's reset.
#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace audio {

class StretchPieces {
public:
    // For a stretcher at `rate` whose pieces each add `sequence` output samples, of which
    // the first `overlap` are a cross-fade, the start of each placed within `seek` frames.
    // Forgets everything.
    void reset(quint32 rate, qint32 sequence, qint32 overlap, qint32 seek);
    // The stretcher was cleared: its next output begins new pieces. The frames and the
    // samples go on from where they are.
    void restart() { m_start = m_anchor = -1; }
    void input(const float* samples, size_t count) { m_input.append(samples, count); }
    // The stretcher gave out `count` samples (whole pieces), having taken its input up to
    // frame `consumed`, moving on by `skip` frames a piece.
    void output(const float* samples, size_t count, double consumed, double skip);
    // The output sample at which input frame `frame` is first heard, looked for among the
    // pieces given out around output sample `near`; -1 when they are not held or not found.
    double firstHeard(double frame, double near) const;

private:
    // The last samples of a stream, by their index in it.
    class Recent {
    public:
        void reset(size_t capacity);
        void append(const float* samples, size_t count);
        qint64 begin() const { return std::max<qint64>(0, m_end - qint64(m_data.size())); }
        qint64 end() const { return m_end; }
        float operator[](qint64 i) const { return m_data[size_t(i) & m_mask]; }

    private:
        std::vector<float> m_data;
        size_t m_mask = 0;
        qint64 m_end = 0;
    };
    struct Batch {
        qint64 outputEnd;  // the output samples given out by its end
        qint64 start;      // the first output sample since the stretcher was cleared
        qint64 anchor;     // the last sample of a piece since then
        double consumed, skip;
    };
    struct Piece {
        qint64 end = -1;   // its last unmixed input frame, -1 for none found
        qint64 run = 0;    // unmixed frames up to it
        qint64 output = 0;  // the output sample that plays that frame
    };
    Piece find(qint64 output) const;
    qint64 runEndingAt(qint64 frame, qint64 output, qint64 longest) const;
    bool alone(const Piece& piece) const;
    float fadeMiss(qint64 end, qint64 output, qint64 tail) const;
    Piece settled(Piece piece, qint64 tail) const;
    const Batch* batchOf(qint64 output) const;
    double likeness(qint64 frame, qint64 output) const;

    Recent m_input, m_output;
    std::vector<Batch> m_batches;
    qint64 m_start = -1, m_anchor = -1;
    qint32 m_sequence = 1, m_overlap = 0, m_seek = 0, m_slack = 0, m_opening = 1;
};

}  // namespace audio
