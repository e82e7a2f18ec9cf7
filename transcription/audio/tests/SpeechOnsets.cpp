#include "SpeechOnsets.h"

#include <algorithm>
#include <cstdlib>

namespace tonewords {
namespace {

constexpr int kRounding = 2;  // what the stretcher's arithmetic moves a copied sample by
constexpr int kAudible = 60;  // a stretch of played samples all quieter is not looked for
// A piece is recognised by this many samples in a row; the next is looked for from this
// far before where the last left off (a piece played again, slowed) to this far past it
// (a pause the player skipped, a piece left out when sped up).
constexpr int kRecogniseMs = 3, kBackMs = 50, kAheadMs = 600;
// A piece that runs across a pause the player skipped goes on with the source after the
// pause, often only for a moment before the next piece fades in: that part is recognised
// from this many samples, where it goes on at once and near where the next piece plays.
constexpr int kGoesOnSamples = 4;

bool same(qint16 played, qint16 source) { return std::abs(int(played) - int(source)) <= kRounding; }

// How many samples from played[p] on are source[q] on.
qint64 runLength(const std::vector<qint16>& played, const std::vector<qint16>& source, qint64 p, qint64 q) {
    qint64 n = 0;
    while (p + n < qint64(played.size()) && q + n < qint64(source.size()) && same(played[size_t(p + n)], source[size_t(q + n)])) ++n;
    return n;
}

// The source sample within [from, to] that played[p] on is recognised as, -1 for none:
// of several, the longest run, then the nearest to `expected`.
qint64 recognise(const std::vector<qint16>& played, const std::vector<qint16>& source, qint64 p, qint64 from, qint64 to,
                 qint64 expected, qint64 window) {
    from = std::max<qint64>(from, 0);
    to = std::min<qint64>(to, qint64(source.size()) - window);
    qint64 best = -1, bestLength = 0;
    for (qint64 q = from; q <= to; ++q) {
        if (!same(played[size_t(p)], source[size_t(q)])) continue;
        const qint64 length = runLength(played, source, p, q);
        if (length < window) continue;
        if (length > bestLength || (length == bestLength && std::abs(q - expected) < std::abs(best - expected)))
            best = q, bestLength = length;
    }
    return best;
}

bool audible(const std::vector<qint16>& played, qint64 p, qint64 window) {
    for (qint64 i = p; i < p + window; ++i)
        if (std::abs(int(played[size_t(i)])) >= kAudible) return true;
    return false;
}

}  // namespace

std::vector<PlayedPiece> playedPieces(const std::vector<qint16>& played, const std::vector<qint16>& source, audio::DWORD rate) {
    const qint64 window = std::max<qint64>(rate * kRecogniseMs / 1000, 8), back = rate * kBackMs / 1000,
                 ahead = rate * kAheadMs / 1000, step = std::max<qint64>(window / 6, 1);
    std::vector<PlayedPiece> pieces;
    qint64 p = 0;
    while (p + window <= qint64(played.size())) {
        if (!audible(played, p, window)) {
            ++p;
            continue;
        }
        // Where the source would go on had the last piece gone on.
        const qint64 lastEnd = pieces.empty() ? 0 : pieces.back().played + pieces.back().length;
        const qint64 expected = pieces.empty() ? 0 : pieces.back().source + pieces.back().length + (p - lastEnd);
        qint64 q = pieces.empty() ? -1 : recognise(played, source, p, expected - back, expected + ahead, expected, window);
        // Elsewhere only after a while: a cross-fade is no piece.
        const bool anywhere = q < 0 && (pieces.empty() || p - lastEnd > back);
        if (anywhere) q = recognise(played, source, p, 0, qint64(source.size()), expected, window);
        if (q < 0) {
            p += anywhere ? window : step;  // nowhere in the source, or inside a cross-fade
            continue;
        }
        // The piece began where its samples begin to play unmixed, after the last.
        qint64 start = p;
        while (start > lastEnd && q - (p - start) > 0 && same(played[size_t(start - 1)], source[size_t(q - (p - start) - 1)])) --start;
        const qint64 length = runLength(played, source, start, q - (p - start));
        if (!pieces.empty() && start > lastEnd) {
            const qint64 next = q - (p - start);
            const qint64 goesOn = recognise(played, source, lastEnd, next - back, next + back, next, kGoesOnSamples);
            const qint64 run = goesOn < 0 ? 0 : runLength(played, source, lastEnd, goesOn);
            if (run > 0 && lastEnd + run <= start && audible(played, lastEnd, run)) pieces.push_back({lastEnd, goesOn, run});
        }
        pieces.push_back({start, q - (p - start), length});
        p = start + length;
    }
    return pieces;
}

qint64 firstPlayed(const std::vector<qint16>& played, qint64 from, qint64 to, const std::vector<qint16>& source, qint64 opening,
                   qint64 length) {
    constexpr qint64 kRun = 8;
    for (qint64 p = std::max<qint64>(from, 0); p <= to && p + kRun <= qint64(played.size()); ++p)
        for (qint64 q = opening; q < opening + length && q + kRun <= qint64(source.size()); ++q)
            if (runLength(played, source, p, q) >= kRun) return p;
    return -1;
}

qint64 firstHeard(const std::vector<PlayedPiece>& pieces, qint64 start) {
    qint64 lastEnd = 0;
    for (const PlayedPiece& piece : pieces) {
        if (piece.source + piece.length > start) return std::max(lastEnd, piece.played + (start - piece.source));
        lastEnd = piece.played + piece.length;
    }
    return -1;
}

HighlightError speechHighlightError(const Recording& recording, const std::vector<qint16>& source,
                                    const std::vector<qint64>& starts, const std::vector<audio::DWORD>& ticks) {
    HighlightError e;
    const std::vector<PlayedPiece> pieces = playedPieces(recording.samples, source, recording.rate);
    for (size_t i = 0; i < ticks.size() && i < starts.size(); ++i) {
        const qint64 first = firstHeard(pieces, starts[i]);
        if (first >= 0) e.add(double(recording.heardAt(ticks[i])), double(first), recording.rate);
    }
    e.finish();
    return e;
}

}  // namespace tonewords
