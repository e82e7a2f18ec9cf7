/*
 * Checks a wave format, decodes its samples to 16-bit mono and builds the matching header for a
 * PCM or G.711 file. The decoder does no checking of its own: it takes sample width and frame size
 * straight from the format, so a format should pass waveFormatProblem first. The functions share
 * no state.
 */
#include "platform/audio/WaveFormat.h"

#include "platform/audio/MuLaw.h"

#include <QtEndian>
#include <algorithm>

namespace audio {

// Returns the first problem found, or an empty string for a playable format. Sample width is
// settled first, so the block alignment below is computed from whole bytes.
QString waveFormatProblem(const WAVEFORMATEX& f) {
    if (f.wFormatTag == WAVE_FORMAT_PCM) {
        if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16)
            return QStringLiteral("PCM with %1 bits per sample is not played").arg(f.wBitsPerSample);
    } else if (f.wFormatTag == WAVE_FORMAT_MULAW || f.wFormatTag == WAVE_FORMAT_ALAW) {
        if (f.wBitsPerSample != 8)
            return QStringLiteral("%1 with %2 bits per sample is not valid")
                .arg(f.wFormatTag == WAVE_FORMAT_MULAW ? QStringLiteral("mu-law") : QStringLiteral("A-law"))
                .arg(f.wBitsPerSample);
    } else {
        return QStringLiteral("format tag %1 is not played").arg(f.wFormatTag);
    }
    if (f.nChannels < 1 || f.nChannels > 2) return QStringLiteral("%1 channels are not played").arg(f.nChannels);
    if (f.nSamplesPerSec < 1000 || f.nSamplesPerSec > 192000)
        return QStringLiteral("%1 samples a second are not played").arg(f.nSamplesPerSec);
    // 16-bit stereo gives 2 * 16 / 8 = 4 bytes a frame, and at 8000 frames a second the average
    // rate must then be 32000.
    const DWORD blockAlign = DWORD(f.nChannels) * f.wBitsPerSample / 8;
    if (f.nBlockAlign != blockAlign)
        return QStringLiteral("block alignment %1 does not match %2 bytes a frame").arg(f.nBlockAlign).arg(blockAlign);
    if (f.nAvgBytesPerSec != blockAlign * f.nSamplesPerSec)
        return QStringLiteral("average rate %1 does not match %2 bytes a second").arg(f.nAvgBytesPerSec).arg(blockAlign * f.nSamplesPerSec);
    return {};
}

// `bytes` must hold `frames` whole frames of nBlockAlign bytes, and `samples` needs room for one
// value per frame, whatever the channel count.
void decodeToMono(const WAVEFORMATEX& f, const quint8* bytes, int frames, qint16* samples) {
    const int channels = std::max<int>(f.nChannels, 1);
    const int width = f.wBitsPerSample / 8;
    // The dictations' own formats, mono, take the short way: they are most of what plays.
    if (channels == 1 && f.wFormatTag == WAVE_FORMAT_MULAW) return decodeMuLaw(bytes, frames, samples);
    if (channels == 1 && f.wFormatTag == WAVE_FORMAT_PCM && width == 2) {
        for (int i = 0; i < frames; ++i) samples[i] = qFromLittleEndian<qint16>(bytes + 2 * i);
        return;
    }
    const auto sample = [&](const quint8* at) -> int {
        switch (f.wFormatTag) {
        case WAVE_FORMAT_MULAW: return muLawToLinear(*at);
        case WAVE_FORMAT_ALAW: return aLawToLinear(*at);
        // Unsigned 8-bit PCM is silent at 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        default: return width == 1 ? (int(*at) - 128) * 256 : qFromLittleEndian<qint16>(at);
        }
    };
    for (int i = 0; i < frames; ++i) {
        const quint8* frame = bytes + qptrdiff(i) * f.nBlockAlign;
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += sample(frame + c * width);
        // The channels are summed in an int, so two loud ones cannot overflow, and their average
        // fits 16 bits again. Division drops the fraction towards zero.
        samples[i] = qint16(sum / channels);
    }
}

WAVEFORMATEX pcm16Mono(DWORD samplesPerSecond) {
    WAVEFORMATEX f;
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = 1;
    f.nSamplesPerSec = samplesPerSecond;
    f.nAvgBytesPerSec = 2 * samplesPerSecond;
    f.nBlockAlign = 2;
    f.wBitsPerSample = 16;
    return f;
}

QByteArray waveFileHeader(const WAVEFORMATEX& f, DWORD dataBytes) {
    QByteArray h;
    // Fields are written one by one in little-endian order, so the header does not depend on the
    // host's byte order or struct padding.
    const auto u32 = [&](DWORD v) {
        char b[4];
        qToLittleEndian(v, b);
        h.append(b, 4);
    };
    const auto u16 = [&](WORD v) {
        char b[2];
        qToLittleEndian(v, b);
        h.append(b, 2);
    };
    h.append("RIFF");
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // chunk header, then the samples. The whole header is 44 bytes.
    u32(36 + dataBytes);
    h.append("WAVEfmt ");
    u32(16);
    u16(f.wFormatTag);
    u16(f.nChannels);
    u32(f.nSamplesPerSec);
    u32(f.nAvgBytesPerSec);
    u16(f.nBlockAlign);
    u16(f.wBitsPerSample);
    h.append("data");
    u32(dataBytes);
    return h;
}

}  // namespace audio
