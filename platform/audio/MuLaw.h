#pragma once
// G.711: mu-law, the dictations' 8-bit sample coding, and A-law, which some recorders write.
#include <QtGlobal>

namespace audio {

qint16 muLawToLinear(quint8 code);
quint8 linearToMuLaw(qint16 sample);

// Decodes count codes into count samples.
void decodeMuLaw(const quint8* codes, int count, qint16* samples);
// The same as floats of full scale 1 (each exactly its 16-bit sample / 32768), eight at a time
// where the processor has AVX2, four where it has SSE2: the converter decodes every sample it plays.
void decodeMuLawToFloat(const quint8* codes, int count, float* samples);

qint16 aLawToLinear(quint8 code);

}  // namespace audio
