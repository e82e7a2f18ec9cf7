#pragma once
// The dictations the highlight's error is read on: a wave file beside its word alignment,
// and its samples as the player decodes them; the sample dictation 101 as the demo makes it;
// and what a play of it leaves for the reading from outside (bench/HighlightReading.cpp).
#include "platform/audio/WaveTypes.h"
#include "transcription/audio/tests/ToneWords.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace bench {

struct SampleDictation {
    QString path, walPath;  // empty when it cannot be made
    QByteArray wal;
    std::vector<qint16> samples;
};

// The dictation `name` of mono 8 kHz mu-law `codes` and its word alignment, written as inputs.
SampleDictation sampleDictation(const QString& name, const QByteArray& codes, const QByteArray& wal);
// The sample dictation 101 (speech), made once by the demo's generator.
const SampleDictation& sampleSpeech();

// A word the highlight lit: its number among the played records (the pauses left out) from 1.
struct LitWord {
    qint32 number;
    QString word;
    audio::DWORD tick;
};
// Where QUILLON_PLAYBACK_RECORD names a folder, a play of 101 is kept there: what was played
// (spoken_<percent>.wav and .txt, as the file output records it), the dictation
// (Local_101.wav, .wal) and each lit word with its tick (lit_<percent>.csv).
void keepForReading(const QString& played, qint64 percent, const std::vector<LitWord>& lit);
// The highlight's error of a play of 101 recorded at `played`, each lit word dated where its
// opening is first heard whole.
tonewords::HighlightError speechHighlightError(const QString& played, const std::vector<LitWord>& lit);

}  // namespace bench
