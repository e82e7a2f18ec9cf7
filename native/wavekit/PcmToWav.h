#pragma once
// The converter of a decoded dictation: its SPHERE mu-law file becomes a RIFF WAVE file
// beside it with the loudness evened out; a literal dictation is also cut into numbered
// segments with its template and beeps.
#include <QByteArrayView>
#include <QString>

namespace WaveKit {

// SPHERE to WAV; rate receives the header's sample rate: 0, or 1 with the last error set.
int pcm2wav(const QString& pcmPath, const QString& wavPath, int& rate);
// Scales every sample after the file's header so its loud passages reach one level.
int normalize_pcm_file(const QString& inPath, const QString& outPath, double presetGain, int rate);

// G.711 mu-law in the 14-bit magnitude range.
int muLawDecode(quint8 code);
quint8 muLawEncode(int value);

// ProcessPCMforQuillon, its output names taken from the input's, for a SPHERE file the
// caller has read (content, its bytes): the conversion takes them, not the file again.
int ProcessPCMContentForQuillon(const QString& pcmPath, QByteArrayView content, bool literal);

}  // namespace WaveKit

// 0 on success (also for no input name), 1 with the last error set. Empty output names
// are taken from the input's folder and base name.
extern "C" int ProcessPCMforQuillon(const char* pcmPath, const char* wavPath, const char* litPath, int literal);
