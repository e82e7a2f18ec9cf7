#pragma once
// Where the words of a speech dictation are first heard in what the file output recorded.
// The stretcher plays its input piece by piece at the input's own pace, so a word's opening
// sound plays unchanged somewhere near where it is expected; the earliest place where a
// stretch of it plays (by normalised correlation with the dictation's own samples) is the
// word's first sound.
#include "transcription/audio/tests/ToneWords.h"

#include <vector>

namespace tonewords {

// The played sample at which the source's sound from `start` is first heard, looked for
// within `reach` samples of `around` by stretches of `milliseconds`; -1 when it plays
// nowhere there.
qint64 firstHeard(const std::vector<qint16>& played, const std::vector<qint16>& source, qint64 start, qint64 around,
                  qint64 reach, audio::DWORD rate, int milliseconds = 20);

// The highlight's error on speech: for each tick, in order, the distance between what was
// heard then and the first sound of the word it lit (`starts`: that word's first source
// sample, one for each tick).
HighlightError speechHighlightError(const Recording& recording, const std::vector<qint16>& source,
                                    const std::vector<qint64>& starts, const std::vector<audio::DWORD>& ticks);

}  // namespace tonewords
