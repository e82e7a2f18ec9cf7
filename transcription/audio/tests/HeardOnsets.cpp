#include "transcription/audio/tests/HeardOnsets.h"

#include <algorithm>
#include <cmath>

namespace tonewords {
namespace {

constexpr qint64 kPlaceMs = 20, kBeforeMs = 30, kAfterMs = 10, kSearchMs = 150, kWindowMs = 10, kOpeningMs = 30;
// Two places within this of the likest are alike.
constexpr double kPlaceAlike = 0.05;
// Half its level or more, no louder than this, and this alike; the word before's last sound
// plays this alike.
constexpr double kHalf = 0.5, kLouder = 1.2, kAlike = 0.9, kClosingAlike = 0.85;
constexpr double kAudible = 100;  // the least root mean square a listener hears, of 32768

using Samples = std::vector<double>;

double dot(const Samples& a, qint64 at, const Samples& b, qint64 from, qint64 n) {
    double sum = 0;
    for (qint64 i = 0; i < n; ++i) sum += a[size_t(at + i)] * b[size_t(from + i)];
    return sum;
}

// Running sums of squares: the energy of samples [i, i + n) is sums[i + n] - sums[i].
Samples squareSums(const Samples& y) {
    Samples sums(y.size() + 1, 0.0);
    for (size_t i = 0; i < y.size(); ++i) sums[i + 1] = sums[i] + y[i] * y[i];
    return sums;
}

struct Place {
    qint64 at = -1;
    double alike = 0;
};

struct Ear {
    const Samples& recorded;
    const Samples& source;
    Samples recordedEnergy, sourceEnergy;
    qint64 rate;

    qint64 ms(qint64 n) const { return std::max<qint64>(rate * n / 1000, 1); }
    static double energyOf(const Samples& sums, qint64 at, qint64 n) { return sums[size_t(at + n)] - sums[size_t(at)]; }
    bool audible(qint64 from, qint64 n) const { return energyOf(sourceEnergy, from, n) >= double(n) * kAudible * kAudible; }

    // Where in [lo, hi] the source's `n` samples from `from` play most alike: of the places
    // within 0.05 of the likest, the nearest to `centre` (a word said again plays alike elsewhere).
    Place likest(qint64 from, qint64 n, qint64 lo, qint64 hi, qint64 centre) const {
        hi = std::min(hi, qint64(recorded.size()) - n);
        lo = std::max<qint64>(lo, 0);
        const double own = energyOf(sourceEnergy, from, n);
        if (hi < lo || own <= 0) return {};
        std::vector<double> alike(size_t(hi - lo + 1), 0.0);
        for (qint64 p = lo; p <= hi; ++p)
            if (const double heard = energyOf(recordedEnergy, p, n); heard > 0)
                alike[size_t(p - lo)] = dot(recorded, p, source, from, n) / std::sqrt(heard * own);
        const double best = *std::max_element(alike.begin(), alike.end());
        Place place;
        for (qint64 p = lo; p <= hi; ++p)
            if (alike[size_t(p - lo)] >= best - kPlaceAlike && (place.at < 0 || std::abs(p - centre) < std::abs(place.at - centre)))
                place = {p, alike[size_t(p - lo)]};
        return place;
    }

    // Where the last audible 20 ms of the source before `start` (from `before` on, the word
    // before) have played whole, alike (the recorded sample after them); -1 where they do not.
    // The word is heard after them, not in them: a word's opening may sound like the end of
    // the one before.
    qint64 closing(qint64 before, qint64 start, qint64 lo, qint64 hi, qint64 centre) const {
        // Its sound ends in its last audible millisecond, which the word may follow at once.
        const qint64 n = ms(kPlaceMs), step = ms(1);
        qint64 end = start;
        while (end - step >= before && !audible(end - step, step)) end -= step;
        // Sped up, the stretcher may leave its last milliseconds out: then the 20 ms before
        // each 10 ms of it.
        for (qint64 left = 0; left < ms(kOpeningMs) && end - left - n >= before; left += n / 2)
            if (const Place place = likest(end - left - n, n, lo, hi, centre); place.alike >= kClosingAlike) return place.at + n - step;
        return -1;
    }

    // Does the window of the opening from source sample `from` play at recorded sample `p`, at
    // half its level or more and alike, its first quarter too (a voiced opening is alike one
    // pitch period on, where only the window's end is the word's)?
    bool plays(qint64 p, qint64 from, qint64 window, qint64 head) const {
        const double ownHead = energyOf(sourceEnergy, from, head), own = energyOf(sourceEnergy, from, window);
        const double headBoth = dot(recorded, p, source, from, head);
        if (headBoth < kHalf * ownHead || headBoth < kAlike * std::sqrt(ownHead * energyOf(recordedEnergy, p, head))) return false;
        const double both = dot(recorded, p, source, from, window), heard = energyOf(recordedEnergy, p, window);
        return both >= kHalf * own && both <= kLouder * own && both >= kAlike * std::sqrt(own * heard) && heard >= kHalf * kHalf * own;
    }

    // The window of the opening from source sample `from`, heard at `p`, is not the word's first
    // sound where the opening's first window, from `first`, plays after `p`, no further on than
    // `from` lies past it: the word's own sound plays in order, so what played at `p` was a sound
    // alike its later part (the voiced end of the word before, at the same pitch).
    bool beginsAfter(qint64 p, qint64 first, qint64 from, qint64 window, qint64 head) const {
        const qint64 last = std::min(p + from - first, qint64(recorded.size()) - window);
        for (qint64 q = p + 1; q <= last; ++q)
            if (plays(q, first, window, head)) return true;
        return false;
    }

    qint64 firstHeard(qint64 start, qint64 lo, qint64 hi, qint64 centre) const {
        const qint64 window = ms(kWindowMs), head = std::max<qint64>(window / 4, 1), place = ms(kPlaceMs);
        // The windows of the opening a listener can hear, one every 8000th of a second.
        std::vector<qint64> openings;
        for (qint64 d = 0; d < ms(kOpeningMs) && start + d + window <= qint64(source.size()); d += std::max<qint64>(rate / 8000, 1))
            if (audible(start + d, window)) openings.push_back(start + d);
        // Where the opening plays most alike, judged by its first 20 ms; sped up, the stretcher
        // may leave those out, so, where none of it is heard near there, by the 20 ms after
        // each 10 ms.
        for (qint64 skipped = 0; skipped < ms(kOpeningMs); skipped += place / 2) {
            if (start + skipped + place > qint64(source.size())) break;
            const Place found = likest(start + skipped, place, lo, hi, centre);
            if (found.at < 0) continue;
            const qint64 first = std::max({lo, found.at - ms(kBeforeMs), qint64(0)}),
                         last = std::min(found.at + ms(kAfterMs), qint64(recorded.size()) - window);
            for (qint64 p = first; p <= last; ++p)
                for (const qint64 from : openings)
                    if (plays(p, from, window, head) && !beginsAfter(p, openings.front(), from, window, head)) return p;
        }
        return -1;
    }
};

Samples asDouble(const std::vector<qint16>& samples) { return Samples(samples.begin(), samples.end()); }

}  // namespace

std::vector<qint64> heardOnsets(const std::vector<qint16>& recorded, const std::vector<qint16>& source, audio::DWORD rate,
                                const std::vector<LitAt>& words) {
    const Samples played = asDouble(recorded), own = asDouble(source);
    const Ear ear{played, own, squareSums(played), squareSums(own), qint64(rate)};
    std::vector<qint64> onsets;
    qint64 after = 0, before = -1;
    for (size_t i = 0; i < words.size(); ++i) {
        const LitAt& w = words[i];
        if (w.start < 0 || w.start >= qint64(source.size())) {
            onsets.push_back(-1);
            continue;
        }
        const qint64 search = ear.ms(kSearchMs);
        qint64 lo = std::max(after, w.heard - search), hi = w.heard + search;
        // Words may open alike: a place nearer the next word's highlight is that word's.
        if (i + 1 < words.size() && words[i + 1].heard > w.heard) hi = std::min(hi, (w.heard + words[i + 1].heard) / 2);
        // Not before the word before has played its last sound.
        if (before >= 0 && before < w.start) lo = std::max(lo, ear.closing(before, w.start, lo, hi, w.heard));
        before = w.start;
        const qint64 first = ear.firstHeard(w.start, lo, hi, w.heard);
        onsets.push_back(first);
        if (first >= 0) after = first + 1;
    }
    return onsets;
}

HighlightError highlightErrorByEar(const Recording& recording, const std::vector<qint16>& source, const std::vector<qint64>& lit,
                                   const std::vector<audio::DWORD>& ticks) {
    std::vector<LitAt> words;
    for (size_t i = 0; i < ticks.size() && i < lit.size(); ++i) words.push_back({lit[i], qint64(recording.heardAt(ticks[i]))});
    const std::vector<qint64> onsets = heardOnsets(recording.samples, source, recording.rate, words);
    HighlightError e;
    for (size_t i = 0; i < words.size(); ++i)
        if (onsets[i] >= 0) e.add(double(words[i].heard), double(onsets[i]), recording.rate);
    e.finish();
    return e;
}

}  // namespace tonewords
