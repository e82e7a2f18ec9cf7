#pragma once
// Where a listener first hears each lit word in what the file output recorded, found by the
// word's own samples alone: nothing of how the player stretches, joins or dates its output. A
// word is looked for within 150 ms of where its highlight was lit and nearer it than the next
// word's (words may open alike), after the word before was heard and after that word's last
// audible 20 ms have played (where they play alike). First the place whose sound is most like
// the word's first 20 ms (normalised cross-correlation; of the places within 0.05 of the
// likest, the nearest to the highlight: a word said again plays alike elsewhere), then, from 30
// ms before that place to 10 ms after it, the first recorded sample from which a 10 ms window
// of the word's opening (beginning in its first 30 ms, and audible) plays at half its level or
// more and alike, its first quarter too, and a window from further in only where the opening's
// first window does not play after it sooner than it lies into the word (the word's own sound
// plays in order: the voiced end of the word before may be alike a later pitch period of its
// opening). Where none does there (sped up, the stretcher may leave the first milliseconds
// out), the place is looked for again by the 20 ms after each 10 ms of the opening.
// bench/highlight_reading.py reads the same way.
#include "transcription/audio/tests/ToneWords.h"

#include <vector>

namespace tonewords {

// A lit word: its first source sample (-1 for one not to be read) and the recorded sample
// its highlight was lit at.
struct LitAt {
    qint64 start, heard;
};

// Each word's first sound in `recorded`, in order, each after the one before; -1 where none
// is found. `source` and `recorded` are at the same `rate`.
std::vector<qint64> heardOnsets(const std::vector<qint16>& recorded, const std::vector<qint16>& source, audio::DWORD rate,
                                const std::vector<LitAt>& words);

// The highlight's error of a play recorded as `recording` of `source`: each lit word (`lit`:
// its first source sample, -1 for one not measured) at what the file output had played by its
// tick, against where it is first heard (`heardOnsets`).
HighlightError highlightErrorByEar(const Recording& recording, const std::vector<qint16>& source, const std::vector<qint64>& lit,
                                   const std::vector<audio::DWORD>& ticks);

}  // namespace tonewords
