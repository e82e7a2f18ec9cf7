#pragma once
// Where the words of a dictation, speech or tones, are first heard in what the file output
// recorded. The stretcher gives out its input piece by piece, each piece the input's own
// samples (to its rounding) joined to the next by a short cross-fade; at normal speed the
// pieces join into the input itself. So each piece is found exactly where it plays, and the
// sound of a source sample is first heard at half its level or more where the first piece
// that carries it plays it, in the first half of the cross-fade after a piece (its input going
// on, fading out), or, for what the stretcher left out, where what follows it has faded in to
// half its level. (At full volume only: the volume scales every sample.)
#include "transcription/audio/tests/ToneWords.h"

#include <vector>

namespace tonewords {

// A run of what was played that is the source's own samples.
struct PlayedPiece {
    qint64 played, source, length;
};
// A record of a word alignment, its times in sample frames as the player reads them: whole
// hundredths of a second, each `perHundredth` frames (the engine's bytes per second, the
// format's rounded down to a multiple of 1000, a hundredth of them in frames).
struct AlignedWord {
    QByteArray word;
    qint64 from, to;
    qint16 action;  // -2: a pause the player skips
};
std::vector<AlignedWord> alignment(const QByteArray& walText, qint64 perHundredth);
// The source as the player gives it to the stretcher: the samples of the records it plays,
// in order from the first word, the pauses it skips (action -2 in the word alignment) left
// out, so that a piece running across a skipped pause is one run of it.
struct FedSource {
    std::vector<qint16> samples;
    std::vector<PlayedPiece> runs;  // `played` counts the fed samples
    // The fed sample of a source sample, -1 for one not fed.
    qint64 fedAt(qint64 source) const;
};
FedSource fedSource(const std::vector<qint16>& source, const QByteArray& walText, qint64 perHundredth);

// The pieces in the order they play. Each is looked for a little before to well past
// where the last left off (a skipped pause), and elsewhere only when it plays nowhere there.
std::vector<PlayedPiece> playedPieces(const std::vector<qint16>& played, const std::vector<qint16>& source, audio::DWORD rate);

// The played sample at which the source's sound from `start` on is first heard: where the
// first piece that carries it plays it (the first half of a fade-out counted as its piece's),
// or, when the stretcher left it out, where the first piece after it has faded in to half its
// level; -1 when no piece plays it or anything after it.
qint64 firstHeard(const std::vector<PlayedPiece>& pieces, qint64 start);

// The played sample at which the source's sound from `start` on is first heard whole: of
// the places where pieces play it (from the second half of their lead-in on, and in a
// fading tail's first half), the first whose samples from there sound as much like the
// source's `length` from `start` on, its opening, as those most like it (their normalised
// cross-correlation): slowed, a sound begun in a piece's last samples plays whole in the
// next. Where none plays it, `firstHeard`.
qint64 openingHeard(const std::vector<PlayedPiece>& pieces, const std::vector<qint16>& played, const std::vector<qint16>& source,
                    qint64 start, qint64 length);

// The highlight's error of a play of a dictation (`source`: its samples as the player decodes
// them; `walText`: its word alignment, `perHundredth` frames a hundredth): for each tick, in order, the distance between what was
// heard then and the first sound of the word it lit (`lit`: that word's first source sample,
// one for each tick; -1 for a word not measured). Measured in the source as the player feeds
// it to the stretcher (`fedSource`); a word's first sound is where it is heard whole, its own
// opening (its first 10 ms) told by cross-correlation (`openingHeard`). Of speech and of tones
// alike.
HighlightError highlightErrorAtOpenings(const Recording& recording, const std::vector<qint16>& source, const QByteArray& walText,
                                        qint64 perHundredth, const std::vector<qint64>& lit, const std::vector<audio::DWORD>& ticks);

}  // namespace tonewords
