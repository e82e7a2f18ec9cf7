#pragma once
// The speed and volume converter of the playback engine, over SoundTouch: blocks of the
// file's samples in, 16-bit mono PCM out at the chosen speed (percent, 20 to 300) and
// volume (percent). One converter serves the process, as the library it stands in for did.
//
// The contract the engine relies on:
// - the output never passes outputCapacity bytes, and outputCapacity is not written;
//   what does not fit is given first by the next call;
// - 0 bytes returned for a block shorter than the engine's input buffer (a fifth of
//   outputCapacity) means "no output yet" and the block counts as not taken: the engine
//   sends the same bytes again at the start of its next block, and they are not taken
//   twice (a next block that does not begin with them counts them as taken). A full
//   block is always taken, since the engine moves on after it;
// - the converter holds some input back (SoundTouch's window); SpeechLatencySamples()
//   says how much, so a position can subtract it.
#include <QtGlobal>

namespace audio {

constexpr qint32 SPEECH_INPUT_MULAW = 1;  // 8-bit G.711 mu-law, one byte a sample
constexpr qint32 SPEECH_INPUT_PCM16 = 2;  // 16-bit little-endian mono PCM

constexpr qint16 SPEECH_MIN_SPEED = 20;
constexpr qint16 SPEECH_MAX_SPEED = 300;

// Returns 0, or -1 for arguments it cannot use (then nothing is taken or returned).
// outputSamples gets the samples returned, outputFormat 1 (PCM).
qint32 ConvertSpeech(const void* input, qint16 inputBytes, qint32 inputKind, void* output, qint16& outputCapacity,
                     qint16& returnedBytes, qint16& outputSamples, qint16& outputFormat, qint16 volume, qint16 speed);

// Input samples taken and not yet given back as output.
qint32 SpeechLatencySamples();

// Forgets what the converter holds, for a play that starts elsewhere.
void ResetSpeech();

}  // namespace audio
