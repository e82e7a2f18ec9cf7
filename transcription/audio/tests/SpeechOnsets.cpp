#include "SpeechOnsets.h"

#include <algorithm>
#include <cmath>

namespace tonewords {
namespace {

constexpr double kAlike = 0.95;  // a correlation above it is the same sound

// The earliest j within [from, to] where played[j..j+n) correlates with the template.
qint64 earliestMatch(const std::vector<qint16>& played, const qint16* pattern, qint64 n, qint64 from, qint64 to) {
    double patternEnergy = 0;
    for (qint64 i = 0; i < n; ++i) patternEnergy += double(pattern[i]) * pattern[i];
    if (patternEnergy <= 0) return -1;
    from = std::max<qint64>(from, 0);
    to = std::min<qint64>(to, qint64(played.size()) - n);
    for (qint64 j = from; j <= to; ++j) {
        double cross = 0, energy = 0;
        for (qint64 i = 0; i < n; ++i) {
            const double y = played[size_t(j + i)];
            cross += y * pattern[i];
            energy += y * y;
        }
        if (energy > 0 && cross / std::sqrt(energy * patternEnergy) >= kAlike) return j;
    }
    return -1;
}

}  // namespace

qint64 firstHeard(const std::vector<qint16>& played, const std::vector<qint16>& source, qint64 start, qint64 around,
                  qint64 reach, audio::DWORD rate, int milliseconds) {
    // A stretch of the opening, or of a little later where the stretcher mixed the opening
    // into an overlap or, sped up, left a piece of it out: where that plays, less how far
    // into the word it lies, is where the word's opening is heard.
    const qint64 n = std::max<qint64>(rate * milliseconds / 1000, 16), step = std::max<qint64>(rate / 1000, 1);
    for (qint64 d = 0; d <= 2 * n && start + d + n <= qint64(source.size()); d += step) {
        const qint64 j = earliestMatch(played, source.data() + start + d, n, around - reach + d, around + reach + d);
        if (j >= 0) return j - d;
    }
    return -1;
}

HighlightError speechHighlightError(const Recording& recording, const std::vector<qint16>& source,
                                    const std::vector<qint64>& starts, const std::vector<audio::DWORD>& ticks) {
    HighlightError e;
    double total = 0;
    // Each word is heard after the last one's opening, by at least a third of the source
    // between them (the fastest a word plays is 2.6 times as fast).
    qint64 previous = -1;
    for (size_t i = 0; i < ticks.size() && i < starts.size(); ++i) {
        const qint64 heard = qint64(recording.heardAt(ticks[i]));
        const qint64 reach = recording.rate / 2;
        const qint64 after = i > 0 && previous >= 0 ? previous + (starts[i] - starts[i - 1]) / 3 : 0;
        const qint64 from = std::max(after, heard - reach);
        // ... and heard before the next word is lit (and then some), or the measure has
        // found its sound in a later word.
        const qint64 before = i + 1 < ticks.size() ? qint64(recording.heardAt(ticks[i + 1])) + recording.rate / 50 : heard + reach;
        const qint64 to = std::min(heard + reach, before);
        qint64 first = from > to ? -1 : firstHeard(recording.samples, source, starts[i], (from + to) / 2, (to - from) / 2, recording.rate, 20);
        // Much sped up, the stretcher keeps pieces shorter than twenty milliseconds of a
        // word: a shorter stretch is looked for, near where the word was lit.
        if (first < 0) {
            const qint64 near = recording.rate * 60 / 1000;
            first = firstHeard(recording.samples, source, starts[i], heard, near, recording.rate, 10);
            if (first >= 0 && (first < after || first > before)) first = -1;
        }
        if (first < 0) continue;
        previous = first;
        const double ms = std::abs(double(heard - first)) * 1000.0 / recording.rate;
        total += ms;
        e.worst = std::max(e.worst, ms);
        ++e.count;
        e.within20 += ms <= 20;
    }
    if (e.count) e.mean = total / e.count;
    return e;
}

}  // namespace tonewords
