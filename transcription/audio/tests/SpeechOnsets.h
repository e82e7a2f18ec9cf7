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
// The pieces in the order they play. Each is looked for a little before to well past
// where the last left off (a skipped pause), and elsewhere only when it plays nowhere there.
std::vector<PlayedPiece> playedPieces(const std::vector<qint16>& played, const std::vector<qint16>& source, audio::DWORD rate);

// The played sample at which the source's sound from `start` on is first heard: where the
// first piece that carries it plays it (the first half of a fade-out counted as its piece's),
// or, when the stretcher left it out, where the first piece after it has faded in to half its
// level; -1 when no piece plays it or anything after it.
qint64 firstHeard(const std::vector<PlayedPiece>& pieces, qint64 start);

}  // namespace tonewords
