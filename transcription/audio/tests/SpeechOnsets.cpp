#include "SpeechOnsets.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tonewords {
namespace {

constexpr int kRounding = 4;  // what the stretcher's arithmetic moves a copied sample by (3 seen)
constexpr int kAudible = 60;  // a stretch of played samples all quieter is not looked for
// A piece is recognised by this many samples in a row; the next is looked for from this
// far before where the last left off (a piece played again, slowed) to this far past it
// (a pause the player skipped, a piece left out when sped up).
constexpr int kRecogniseMs = 3, kBackMs = 50, kAheadMs = 600;
// What goes on after a piece is recognised from this many samples of the fade, of whose first
// samples the piece's run, found to the rounding, may have taken this many.
constexpr qint64 kTailSamples = 16, kFadeTaken = 4;
constexpr qint64 kLongestFade = 200;  // a longer gap between two pieces is no cross-fade
// A piece plays a source sample when it plays it and the few after it: one sample of a word
// the same as the word before's going on is chance (a tone word begins where the tone before
// crosses zero too).
constexpr qint64 kPlaysAfter = 3;

bool same(qint16 played, qint16 source) { return std::abs(int(played) - int(source)) <= kRounding; }

// How many samples from played[p] on are source[q] on.
qint64 runLength(const std::vector<qint16>& played, const std::vector<qint16>& source, qint64 p, qint64 q) {
    qint64 n = 0;
    while (p + n < qint64(played.size()) && q + n < qint64(source.size()) && same(played[size_t(p + n)], source[size_t(q + n)])) ++n;
    return n;
}

// Where the last piece's unmixed run ended, and which source sample it would have played
// next: its input going on, which fades out there under the next piece's lead-in.
struct FadeOut {
    qint64 played = -1, source = -1;
};

// How many samples of a cross-fade, from where the last piece's run ended up to p, do not lie
// between the last piece's input going on and source q's lead-in (to the rounding): none
// where q is the lead-in the fade played.
qint64 fadeMisses(const std::vector<qint16>& played, const std::vector<qint16>& source, qint64 p, qint64 q, const FadeOut& out) {
    if (out.played < 0) return 0;
    qint64 misses = 0;
    for (qint64 i = std::max(out.played, p - kLongestFade); i < p; ++i) {
        const qint64 lead = q - (p - i), tail = out.source + (i - out.played);
        if (lead < 0 || tail >= qint64(source.size())) return p - i + misses;
        const int v = played[size_t(i)], l = source[size_t(lead)], t = source[size_t(tail)];
        misses += v < std::min(l, t) - kRounding || v > std::max(l, t) + kRounding;
    }
    return misses;
}

// The source sample within [from, to] that played[p] on is recognised as, -1 for none:
// of several, the longest run; of runs as long (a steady tone plays the same a period away),
// the one whose lead-in the cross-fade before it played (`fadeMisses`), then the nearest to
// `expected`.
qint64 recognise(const std::vector<qint16>& played, const std::vector<qint16>& source, qint64 p, qint64 from, qint64 to,
                 qint64 expected, qint64 window, const FadeOut& fadeOut) {
    from = std::max<qint64>(from, 0);
    to = std::min<qint64>(to, qint64(source.size()) - window);
    qint64 best = -1, bestLength = 0;
    qint64 bestMisses = 0;
    for (qint64 q = from; q <= to; ++q) {
        if (!same(played[size_t(p)], source[size_t(q)])) continue;
        const qint64 length = runLength(played, source, p, q);
        if (length < window || length < bestLength) continue;
        const qint64 misses = fadeMisses(played, source, p, q, fadeOut);
        if (length > bestLength || misses < bestMisses || (misses == bestMisses && std::abs(q - expected) < std::abs(best - expected)))
            best = q, bestLength = length, bestMisses = misses;
    }
    return best;
}

bool audible(const std::vector<qint16>& played, qint64 p, qint64 window) {
    for (qint64 i = p; i < p + window; ++i)
        if (std::abs(int(played[size_t(i)])) >= kAudible) return true;
    return false;
}

// What the last piece's source plays after it, until the next piece's unmixed start at
// `start` (whose source is `next`): it goes on, perhaps unmixed for a moment, then fades out
// under the next piece's lead-in. Its source is the last piece's going on, or, where the
// last piece ran up to a pause the player skipped, the source after the pause, near where
// the next piece plays; each sample played within what the fade can have made of it. It
// counts while it plays unmixed and through the first half of the fade, at half its level
// or more; none when nothing fits.
PlayedPiece fadingTail(const std::vector<qint16>& played, const std::vector<qint16>& source, const PlayedPiece& last,
                       qint64 start, qint64 next, qint64 back) {
    const qint64 from = last.played + last.length, gap = start - from, lead = next - gap;
    const qint64 checked = std::min(gap, kTailSamples);
    // taken: how much of the fade the last piece's run, found to the rounding, may have taken
    // (its own source going on is the one to expect, so it is let off most).
    const auto fits = [&](qint64 q, qint64 taken) {
        if (q < 0 || lead < 0 || q + checked > qint64(source.size())) return false;
        for (qint64 t = 0; t < checked; ++t) {
            const int s = source[size_t(q + t)], l = source[size_t(lead + t)];
            const double share = double(t + 1 + taken) / double(gap + taken);  // the lead-in's at most
            if (std::abs(played[size_t(from + t)] - s) > kRounding + 1.5 * share * std::abs(l - s)) return false;
        }
        return true;
    };
    const qint64 own = last.source + last.length;
    qint64 q = fits(own, gap) ? own : -1;
    for (qint64 d = 0; q < 0 && d <= back; ++d) {
        if (fits(next - d, kFadeTaken)) q = next - d;
        else if (d > 0 && fits(next + d, kFadeTaken)) q = next + d;
    }
    if (q < 0) return {from, -1, 0};
    const qint64 unmixed = std::min(gap, runLength(played, source, from, q));
    return {from, q, unmixed + (gap - unmixed) / 2};
}

}  // namespace

std::vector<PlayedPiece> playedPieces(const std::vector<qint16>& played, const std::vector<qint16>& source, audio::DWORD rate) {
    const qint64 window = std::max<qint64>(rate * kRecogniseMs / 1000, 8), back = rate * kBackMs / 1000,
                 ahead = rate * kAheadMs / 1000, step = std::max<qint64>(window / 6, 1);
    std::vector<PlayedPiece> pieces;
    FadeOut fadeOut;
    qint64 p = 0;
    while (p + window <= qint64(played.size())) {
        if (!audible(played, p, window)) {
            ++p;
            continue;
        }
        // Where the source would go on had the last piece gone on.
        const qint64 lastEnd = pieces.empty() ? 0 : pieces.back().played + pieces.back().length;
        const qint64 expected = pieces.empty() ? 0 : pieces.back().source + pieces.back().length + (p - lastEnd);
        qint64 q = pieces.empty() ? -1 : recognise(played, source, p, expected - back, expected + ahead, expected, window, fadeOut);
        // Elsewhere only after a while: a cross-fade is no piece.
        const bool anywhere = q < 0 && (pieces.empty() || p - lastEnd > back);
        if (anywhere) q = recognise(played, source, p, 0, qint64(source.size()), expected, window, fadeOut);
        if (q < 0) {
            p += anywhere ? window : step;  // nowhere in the source, or inside a cross-fade
            continue;
        }
        // The piece began where its samples begin to play unmixed, after the last.
        qint64 start = p;
        while (start > lastEnd && q - (p - start) > 0 && same(played[size_t(start - 1)], source[size_t(q - (p - start) - 1)])) --start;
        const qint64 length = runLength(played, source, start, q - (p - start));
        if (!pieces.empty() && start > lastEnd) {
            const PlayedPiece tail = fadingTail(played, source, pieces.back(), start, q - (p - start), back);
            if (tail.length > 0) pieces.push_back(tail);
        }
        pieces.push_back({start, q - (p - start), length});
        fadeOut = {start + length, q - (p - start) + length};
        p = start + length;
    }
    return pieces;
}

std::vector<AlignedWord> alignment(const QByteArray& walText, qint64 perHundredth) {
    // A time a rounding error short of a whole hundredth ("0.57" gives 56.999...) is that one.
    const auto frames = [&](const QByteArray& seconds) { return qint64(std::trunc(seconds.toDouble() * 100 + 1e-7)) * perHundredth; };
    std::vector<AlignedWord> words;
    for (const QByteArray& line : walText.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 5 || line.startsWith('#')) continue;
        words.push_back({f[1], frames(f[2]), frames(f[3]), qint16(f.last().toInt())});
    }
    return words;
}

namespace {
// Past the last source sample a piece plays.
qint64 playsTo(const PlayedPiece& piece) { return piece.source + piece.length - kPlaysAfter; }
}  // namespace

qint64 firstHeard(const std::vector<PlayedPiece>& pieces, qint64 start) {
    qint64 lastEnd = 0;
    for (const PlayedPiece& piece : pieces) {
        if (playsTo(piece) > start) return std::max(lastEnd, piece.played + (start - piece.source));
        lastEnd = piece.played + piece.length;
    }
    return -1;
}

}  // namespace tonewords
