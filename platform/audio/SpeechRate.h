#pragma once
// The speed and volume converter of the playback engine, over SoundTouch: blocks of the
// file's samples in, 16-bit mono PCM out at the file's own rate, at the chosen speed and
// volume (percent). The speed is the session's: the length played in percent of the
// recording's, so 200 plays at half speed and 50 twice as fast (20 to 300). There is one
// converter for the process: the engine plays one dictation at a time, and forgets what
// the converter holds whenever it plays from somewhere new.
//
// The contract the engine relies on:
// - the output never passes outputCapacity bytes, and outputCapacity is not written;
//   what does not fit is given first by the next call;
// - 0 bytes returned for a block shorter than the engine's input buffer (a fifth of
//   outputCapacity) means "no output yet" and the block counts as not taken: the engine
//   sends the same bytes again at the start of its next block, and they are not taken
//   twice (a next block that does not begin with them counts them as taken). A full
//   block is always taken, since the engine moves on after it;
// - the converter holds some input back (SoundTouch's window) until FlushSpeech; after
//   it, calls with no input give out the rest, as long as the range lasts at its speeds;
// - SpeechSourceMap() says which byte of the dictation each sample given out since the
//   last reset came from, so a position heard on the device maps back to the file, and
//   where each word begun by BeginSpeechWord is first heard.
#include "platform/audio/SourceMap.h"
#include "platform/audio/WaveTypes.h"

#include <QtGlobal>

namespace audio {

constexpr qint32 SPEECH_INPUT_MULAW = 1;  // 8-bit G.711 mu-law, one byte a sample
constexpr qint32 SPEECH_INPUT_PCM16 = 2;  // 16-bit little-endian PCM
constexpr qint32 SPEECH_INPUT_ALAW = 3;   // 8-bit G.711 A-law
constexpr qint32 SPEECH_INPUT_PCM8 = 4;   // 8-bit unsigned PCM

// The stretcher's windows, in milliseconds whatever the rate: short enough that a tenth
// of a second of input gives output at once at every speed from 50 (twice as fast) on.
constexpr int SPEECH_SEQUENCE_MS = 30, SPEECH_SEEK_WINDOW_MS = 12, SPEECH_OVERLAP_MS = 8;
// How far past the input it has taken (what has left its input buffer) the stretcher's last
// output sample lies, at every speed: measured, as the end of a flushed range shows.
constexpr double SPEECH_HEARD_AHEAD_MS = 2, SPEECH_PIECE_AHEAD_MS = 9;

constexpr qint16 SPEECH_MIN_SPEED = 20;
constexpr qint16 SPEECH_MAX_SPEED = 300;

// The input kind of a file's format, 0 for one the converter does not take.
qint32 speechInputKind(const WAVEFORMATEX& format);

// The rate and channels of the input to come (8000 a second, mono, until set); the
// output keeps the rate, in one channel. Forgets what the converter holds.
void ConfigureSpeech(DWORD samplesPerSecond, WORD channels);

// Returns 0, or -1 for arguments it cannot use (then nothing is taken or returned).
// outputSamples gets the samples returned, outputFormat 1 (PCM).
qint32 ConvertSpeech(const void* input, qint32 inputBytes, qint32 inputKind, void* output, qint32& outputCapacity,
                     qint32& returnedBytes, qint32& outputSamples, qint16& outputFormat, qint16 volume, qint16 speed);

// Where in the dictation (a byte offset) the next block given to ConvertSpeech begins.
void SetSpeechSourceOffset(qint64 byteOffset);

// The input is at its end: what the converter holds back comes out at the next calls.
void FlushSpeech();
// Converted samples not yet given out (after a flush, all that is left).
qint32 SpeechPendingSamples();

// Input samples taken and not yet given back as output.
qint32 SpeechLatencySamples();

// The dictation's bytes behind the output given since the last reset.
const SourceMap& SpeechSourceMap();
// A word of the dictation, `bytes` long, begins at this byte: the converter cuts its stretch
// there, giving out the words before to their end first, so that the word is stretched from
// its own first sample and nothing of it plays before that sample, which the source map puts
// exactly where it is given out. Taken when a block holding the byte comes (the next, as the
// engine reads a word from its start); forgotten at a reset.
void BeginSpeechWord(qint64 sourceOffset, qint64 bytes);

// Forgets what the converter holds, for a play that starts elsewhere.
void ResetSpeech();

}  // namespace audio
