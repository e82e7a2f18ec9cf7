#pragma once
// The dictations the highlight's error is read on: a wave file beside its word alignment,
// and its samples as the player decodes them; a sample dictation as the demo's generator
// makes it, of any set; and what a play of one leaves for the reading from outside
// (bench/HighlightReading.cpp).
#include "platform/audio/WaveTypes.h"
#include "transcription/audio/tests/ToneWords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace bench {

struct SampleDictation {
    QString id;             // the number its files carry: Local_<id>
    QString path, walPath;  // empty when it cannot be made
    QByteArray wal;
    audio::DWORD rate = 8000;
    std::vector<qint16> samples;
};

// The dictation `id` of mono mu-law `codes` at `rate` and its word alignment, written as inputs.
SampleDictation sampleDictation(const QString& id, const QByteArray& codes, const QByteArray& wal, audio::DWORD rate = 8000);
// The sample set the speech cases play, QUILLON_SAMPLE_SET ("tiny" unset), and the dictations
// of it they play, QUILLON_SAMPLE_DICTATIONS (numbers, comma-separated; "101" unset).
QString sampleSet();
QStringList sampleDictationIds();
// A dictation of that set, made once by the demo's generator (its rate read from its header).
const SampleDictation& sampleSpeech(const QString& id);

// A word the highlight lit: its number among the dictation's visible records from 1, as the
// session counts them (fillers and pauses are not among them), and its tick.
struct LitWord {
    qint32 number;
    QString word;
    audio::DWORD tick;
};
// Where QUILLON_PLAYBACK_RECORD names a folder, a play is kept there: what was played
// (spoken_<id>_<percent>.wav and .txt, as the file output records it), the dictation
// (Local_<id>.wav, .wal) and each lit word with its tick (lit_<id>_<percent>.csv).
void keepForReading(const SampleDictation& d, const QString& played, qint64 percent, const std::vector<LitWord>& lit);
// The highlight's error of a play of `d` recorded at `played`, each lit word dated where a
// listener first hears its opening (`tonewords::highlightErrorByEar`).
tonewords::HighlightError speechHighlightError(const SampleDictation& d, const QString& played, const std::vector<LitWord>& lit);

}  // namespace bench
