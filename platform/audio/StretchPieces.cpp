#include "platform/audio/StretchPieces.h"

#include <cmath>
#include <limits>

namespace audio {
namespace {

constexpr float kSame = 4e-4f;   // what the stretcher's arithmetic moves a copied or cross-faded sample by
constexpr qint64 kLeastRun = 8;  // a shorter run is no piece
constexpr int kAround = 2;       // pieces looked at on each side of the one near
// A piece plays a frame when it plays it and the few after it: where one sample of its
// next input is the same as its last, it did not play that input (0.5 ms at 8000 a second).
constexpr qint64 kPlaysFor = 4;
// Two places whose likeness to an opening differs by less sound alike.
constexpr double kAlike = 0.05;

size_t powerOfTwoAtLeast(size_t n) {
    size_t p = 1;
    while (p < n) p *= 2;
    return p;
}

}  // namespace

void StretchPieces::Recent::reset(size_t capacity) {
    if (const size_t size = powerOfTwoAtLeast(capacity); size != m_data.size()) m_data.assign(size, 0.0f);
    m_mask = m_data.size() - 1;
    m_end = 0;
}

void StretchPieces::Recent::append(const float* samples, size_t count) {
    if (count > m_data.size()) {
        samples += count - m_data.size();
        m_end += qint64(count - m_data.size());
        count = m_data.size();
    }
    const size_t at = size_t(m_end) & m_mask, first = std::min(count, m_data.size() - at);
    std::copy(samples, samples + first, m_data.begin() + qptrdiff(at));
    std::copy(samples + first, samples + count, m_data.begin());
    m_end += qint64(count);
}

void StretchPieces::reset(quint32 rate, qint32 sequence, qint32 overlap, qint32 seek) {
    // Two seconds of output, and the input it can come from, outlast what the device holds.
    m_input.reset(size_t(rate) * 8);
    m_output.reset(size_t(rate) * 2);
    m_batches.clear();
    restart();
    m_sequence = std::max(sequence, 1);
    m_overlap = std::clamp(overlap, 0, m_sequence);
    m_seek = std::max(seek, 0);
    m_slack = qint32(rate / 250);  // 4 ms
    // A place is judged by the frame's first 10 ms, or by half a piece where pieces are
    // shorter, so that the piece that plays it decides.
    m_opening = std::max(std::min(qint32(rate / 100), m_sequence / 2), 1);
}

void StretchPieces::output(const float* samples, size_t count, double consumed, double skip) {
    if (count == 0) return;
    if (m_start < 0) m_start = m_output.end();
    m_output.append(samples, count);
    if (m_anchor < 0) m_anchor = m_output.end() - 1;
    m_batches.push_back({m_output.end(), m_start, m_anchor, consumed, skip});
    // Only the batches whose output is still held are kept.
    size_t gone = 0;
    while (gone + 1 < m_batches.size() && m_batches[gone].outputEnd <= m_output.begin()) ++gone;
    if (gone > m_batches.size() / 2) m_batches.erase(m_batches.begin(), m_batches.begin() + qptrdiff(gone));
}

// How many output samples up to `output` are the input's own up to frame `frame`: at most
// `longest`, which the output held must allow.
inline qint64 StretchPieces::runEndingAt(qint64 frame, qint64 output, qint64 longest) const {
    if (frame < m_input.begin() || frame >= m_input.end() || std::abs(m_input[frame] - m_output[output]) > kSame) return 0;
    const qint64 most = std::min(longest, frame - m_input.begin() + 1);
    qint64 run = 1;
    while (run < most && std::abs(m_input[frame - run] - m_output[output - run]) <= kSame) ++run;
    return run;
}

// No other frame within a sequence of the piece's end ends as long a run of its samples: a
// steady tone repeating its period plays the same wherever it is placed.
bool StretchPieces::alone(const Piece& piece) const {
    // Nearest first: a tone's next period is the first found.
    for (qint64 d = 1; d <= m_sequence; ++d)
        if (runEndingAt(piece.end - d, piece.output, piece.run) >= piece.run ||
            runEndingAt(piece.end + d, piece.output, piece.run) >= piece.run)
            return false;
    return true;
}

// How far the cross-fade before the piece ending at output sample `output` is from what the
// stretcher fades there if the piece ends at input frame `end`: the last piece's input from
// frame `tail` on fading out as this piece's lead-in fades in, evenly; infinite where not held.
float StretchPieces::fadeMiss(qint64 end, qint64 output, qint64 tail) const {
    const qint64 fade = output - m_sequence + 1, lead = end - m_sequence + 1;
    if (m_overlap == 0 || fade < m_output.begin() || std::min(lead, tail) < m_input.begin() ||
        std::max(lead, tail) + m_overlap > m_input.end())
        return std::numeric_limits<float>::infinity();
    float most = 0;
    for (qint64 j = 0; j < m_overlap; ++j) {
        const float in = float(j) / float(m_overlap);
        most = std::max(most, std::abs(m_output[fade + j] - ((1 - in) * m_input[tail + j] + in * m_input[lead + j])));
    }
    return most;
}

// A steady tone plays the same a period away, so its piece may be found a period off where
// it is: of the frames within a sequence that end as long a run, the nearest whose lead-in,
// faded in over the last piece's input going on from frame `tail`, is what the cross-fade
// played (the piece as found where none is).
StretchPieces::Piece StretchPieces::settled(Piece piece, qint64 tail) const {
    if (fadeMiss(piece.end, piece.output, tail) <= kSame) return piece;
    for (qint64 d = 1; d <= m_sequence; ++d)
        for (const qint64 end : {piece.end - d, piece.end + d})
            if (runEndingAt(end, piece.output, piece.run) >= piece.run && fadeMiss(end, piece.output, tail) <= kSame) {
                piece.end = end;
                return piece;
            }
    return piece;
}

const StretchPieces::Batch* StretchPieces::batchOf(qint64 output) const {
    const auto it = std::upper_bound(m_batches.begin(), m_batches.end(), output,
                                     [](qint64 v, const Batch& b) { return v < b.outputEnd; });
    return it == m_batches.end() ? nullptr : &*it;
}

// The piece ending at output sample `output`: its input found where the stretcher can have
// placed it (its start within the seek window of where it stood), the longest run of the
// same samples, of several the nearest the window's middle.
StretchPieces::Piece StretchPieces::find(qint64 output) const {
    Piece piece;
    const Batch* batch = batchOf(output);
    if (!batch || output < m_output.begin()) return piece;
    const double after = double((batch->outputEnd - 1 - output) / m_sequence);
    const double consumed = batch->consumed - after * batch->skip;
    const double base = consumed + m_sequence - 1 - batch->skip, middle = base + m_seek / 2.0;
    const auto from = std::max<qint64>(qint64(std::floor(base)) - m_slack, m_input.begin());
    const auto to = std::min<qint64>(qint64(std::ceil(base)) + m_seek + m_slack, m_input.end() - 1);
    const qint64 longest = std::min<qint64>(m_sequence, output - m_output.begin() + 1);
    // From the middle outwards, so that the first whole run is the one to take.
    const auto centre = std::clamp<qint64>(qint64(std::lround(middle)), from, std::max(from, to));
    for (qint64 i = 0; i <= 2 * (to - from) + 1 && piece.run < longest; ++i) {
        const qint64 x = i % 2 == 0 ? centre + i / 2 : centre - (i + 1) / 2;
        if (x < from || x > to) continue;
        // Only a longer run is taken, and it matches where the best so far ended too: looked
        // at first, most frames cost one comparison.
        if (const qint64 beat = piece.run;
            beat > 0 && (x - beat < m_input.begin() || std::abs(m_input[x - beat] - m_output[output - beat]) > kSame))
            continue;
        if (const qint64 run = runEndingAt(x, output, longest); run > piece.run) piece = {x, run, output};
    }
    if (piece.run < kLeastRun) piece = {};
    return piece;
}

// How alike the input from `frame` on and the output from `output` on sound, over the
// word's opening: their normalised correlation, 1 where the output plays the input unchanged.
double StretchPieces::likeness(qint64 frame, qint64 output) const {
    const qint64 length = std::min<qint64>(m_opening, m_input.end() - frame);
    double both = 0, in = 0, out = 0;
    for (qint64 i = 0; i < length; ++i) {
        const double x = m_input[frame + i], y = m_output[output + i];
        both += x * y, in += x * x, out += y * y;
    }
    return in > 0 && out > 0 ? both / std::sqrt(in * out) : 0;
}

double StretchPieces::firstHeard(double frame, double near) const {
    const Batch* batch = batchOf(qint64(near));
    if (!batch && !m_batches.empty() && near >= double(m_batches.back().outputEnd)) batch = &m_batches.back();
    // No piece given out yet can have reached the frame.
    if (!batch || frame > m_batches.back().consumed + m_sequence + m_seek) return -1;
    // The pieces of the stretch `near` falls in, from a few before it to a few after. Each
    // place that plays the frame at half its level or more is a candidate: slowed, the
    // stretcher plays a frame in a piece's last samples or in its fade-out, then again whole
    // in the next pieces, going back on the last one's frames.
    const qint64 anchor = batch->anchor, start = batch->start;
    const auto at = qint64(std::floor((near - double(anchor)) / m_sequence));
    Piece before, last;
    std::vector<double> places;
    for (qint64 k = at - kAround; k <= at + kAround; ++k) {
        const qint64 end = anchor + k * m_sequence;
        if (end < start) continue;
        if (end >= m_output.end()) break;
        Piece piece = find(end);
        // The cross-fade before it tells where it is, after the last piece of the stretch.
        if (piece.end >= 0 && last.end >= 0 && last.output == end - m_sequence) piece = settled(piece, last.end + 1);
        last = piece;
        if (piece.end < 0) continue;
        if (double(piece.end - kPlaysFor + 1) < frame) {
            before = piece;
            // The piece's own input goes on after it, fading out under the next one's lead-in:
            // the frame is heard there while that fade is at half its level or more (where the
            // piece's place is certain: else its input going on may be a period away).
            if (frame <= double(piece.end + m_overlap / 2) && alone(piece)) places.push_back(double(piece.output) + (frame - double(piece.end)));
            continue;
        }
        // Unless this is the stretch's first piece, one before it must show the frame was
        // not heard earlier.
        if (places.empty() && before.end < 0 && end - m_sequence >= start) return -1;
        const double first = double(piece.end - piece.run + 1), firstOutput = double(piece.output - piece.run + 1);
        // In this piece's lead-in, or left out: heard where that lead-in has faded in to half
        // its level over the last one's tail (the stretch's first piece fades in from nothing).
        const double heardFrom = before.end < 0 ? double(start) : firstOutput - m_overlap / 2.0;
        const double place = std::max(heardFrom, firstOutput - (first - frame));
        if (frame < first - m_overlap) {
            // Left out: nothing plays the frame itself, so it is heard where this piece is.
            if (places.empty()) return place;
            break;
        }
        places.push_back(place);
        before = piece;
    }
    if (places.empty()) return -1;
    // Of the places, the first that sounds as much like the frame's opening as the one that
    // sounds most like it; all must be given out for that.
    std::vector<double> likes;
    const auto frameAt = qint64(std::lround(frame));
    for (const double place : places) {
        const auto output = qint64(std::lround(place));
        if (output + std::min<qint64>(m_opening, m_input.end() - frameAt) > m_output.end()) return -1;
        likes.push_back(output < m_output.begin() || frameAt < m_input.begin() ? 0 : likeness(frameAt, output));
    }
    const double best = *std::max_element(likes.begin(), likes.end());
    return places[size_t(std::find_if(likes.begin(), likes.end(), [&](double like) { return like >= best - kAlike; }) - likes.begin())];
}

}  // namespace audio
