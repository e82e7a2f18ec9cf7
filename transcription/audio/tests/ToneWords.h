#pragma once
// Dictations of tone words, for checking playback from the outside: each word a sine of
// its own frequency, written in any format the reader opens with its word alignment,
// and what the file output recorded (its samples and timing lines) read back and
// measured: where each word begins and ends, its pitch, the position heard at a tick.
#include "platform/audio/WaveTypes.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace tonewords {

struct ToneWord {
    const char* text;
    double start, end;  // seconds, on whole hundredths as the word alignment keeps them
    double hertz;
    qint16 action = 0;  // -2: a silence the player skips (its tone must never be heard)
    bool played() const { return action != -2; }
};

audio::WAVEFORMATEX format(audio::WORD tag, audio::WORD bits, audio::WORD channels, audio::DWORD rate);

// The RIFF wave of the words' tones (every channel the same) and the word alignment.
QByteArray waveFile(const std::vector<ToneWord>& words, const audio::WAVEFORMATEX& format);
QByteArray walText(const std::vector<ToneWord>& words);

// What the file output recorded at PATH: PATH.wav's samples and PATH.txt's runs.
struct Recording {
    std::vector<qint16> samples;
    audio::DWORD rate = 0;
    struct Run {
        audio::DWORD tick;
        quint64 end;  // samples heard by then
    };
    std::vector<Run> runs;
    // Samples heard by the tick (the last run at or before it).
    quint64 heardAt(audio::DWORD tick) const;
    // Sample of the first run after the last "reset" line, 0 when there was none.
    quint64 afterLastReset = 0;
};
Recording readRecording(const QString& path);

// Where each word's tone sounds in samples: from the first 10 ms window in which its
// frequency is the strongest of the words', and the word before's no more (heard whole), to
// the last; -1 for a word never heard.
struct Sounded {
    qint64 first = -1, last = -1;
    double hertz = 0;  // by zero crossings over its middle
};
std::vector<Sounded> measure(const std::vector<qint16>& samples, audio::DWORD rate, const std::vector<ToneWord>& words);

// Mean and worst highlight error in ms: for each tick of a highlight, in order, the distance
// between what was heard then and the first sound of the word it lit (`highlightErrorByEar`
// measures it); signed, a highlight before the sound is early (below 0), after it late.
struct HighlightError {
    double mean = 0, worst = 0;
    double early = 0, late = 0;  // the most early (0 or below) and the most late (0 or above)
    int count = 0;
    int within20 = 0;  // of them, lit within 20 ms
    std::vector<double> errors;  // each word's, signed, in the ticks' order
    // One word's error: the sample heard at its tick against the sample of its first sound.
    void add(double heard, double first, double rate);
    void finish();

private:
    double m_total = 0;
};

}  // namespace tonewords
