#pragma once
// The formats the output device and the file reader accept.
#include "platform/audio/WaveTypes.h"

#include <QByteArray>

namespace audio {

// Empty when the record describes a format this layer plays: mono or stereo 8- or
// 16-bit PCM, or 8-bit mu-law or A-law, at 1000 to 192000 samples a second, its block
// alignment and average rate agreeing with the rest. Otherwise why not.
QString waveFormatProblem(const WAVEFORMATEX& format);

// Decodes whole frames of a format waveFormatProblem accepts into 16-bit mono samples,
// the channels of a frame averaged.
void decodeToMono(const WAVEFORMATEX& format, const quint8* bytes, int frames, qint16* samples);

// The record of 16-bit mono PCM at a rate.
WAVEFORMATEX pcm16Mono(DWORD samplesPerSecond);

// The 44 bytes that begin a RIFF WAVE file of that format whose data chunk holds
// dataBytes bytes (a 16-byte "fmt " chunk, then the "data" chunk's header).
QByteArray waveFileHeader(const WAVEFORMATEX& format, DWORD dataBytes);

}  // namespace audio
