#include "platform/audio/MuLaw.h"

#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace audio {
namespace {

constexpr int bias = 0x84;
constexpr int clip = 32635;

const std::array<qint16, 256>& decodeTable() {
    static const std::array<qint16, 256> table = [] {
        std::array<qint16, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const int code = ~i & 0xFF;
            const int exponent = (code >> 4) & 0x07;
            const int magnitude = (((code & 0x0F) << 3) + bias) << exponent;
            t[size_t(i)] = qint16((code & 0x80) ? bias - magnitude : magnitude - bias);
        }
        return t;
    }();
    return table;
}

const std::array<qint16, 256>& aLawTable() {
    static const std::array<qint16, 256> table = [] {
        std::array<qint16, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const int code = i ^ 0x55;
            const int exponent = (code >> 4) & 0x07;
            int magnitude = (code & 0x0F) << 4;
            magnitude = exponent == 0 ? magnitude + 8 : (magnitude + 0x108) << (exponent - 1);
            t[size_t(i)] = qint16((code & 0x80) ? magnitude : -magnitude);
        }
        return t;
    }();
    return table;
}

#if defined(__SSE2__)
// A code's magnitude ((mantissa << 3) + bias) << exponent is (16.5 + mantissa) << (exponent + 3):
// a float whose exponent field is the code's and whose mantissa is its four bits and a half,
// from which the bias is taken exactly. Four codes, each in the low byte of a lane, already
// complemented.
__m128 fourMuLaw(__m128i codes) {
    const __m128i shape = _mm_set1_epi32(((127 + 3 - 15 + 4) << 23) | (1 << 18));
    const __m128i magnitude = _mm_add_epi32(_mm_and_si128(_mm_slli_epi32(codes, 19), _mm_set1_epi32(0x7F << 19)), shape);
    const __m128i sign = _mm_and_si128(_mm_slli_epi32(codes, 24), _mm_set1_epi32(int(0x80000000u)));
    const __m128 value = _mm_sub_ps(_mm_castsi128_ps(magnitude), _mm_set1_ps(float(bias) / 32768.0f));
    // The sign turned on a zero makes -0, which adding 0 makes 0 as the table has it.
    return _mm_add_ps(_mm_xor_ps(value, _mm_castsi128_ps(sign)), _mm_setzero_ps());
}
#endif

}  // namespace

qint16 aLawToLinear(quint8 code) { return aLawTable()[code]; }

qint16 muLawToLinear(quint8 code) { return decodeTable()[code]; }

quint8 linearToMuLaw(qint16 sample) {
    int value = sample;
    const int sign = value < 0 ? 0x80 : 0;
    if (sign) value = -value;
    value = std::min(value, clip) + bias;
    int exponent = 7;
    for (int mask = 0x4000; exponent > 0 && !(value & mask); mask >>= 1) --exponent;
    const int mantissa = (value >> (exponent + 3)) & 0x0F;
    return quint8(~(sign | exponent << 4 | mantissa));
}

void decodeMuLaw(const quint8* codes, int count, qint16* samples) {
    const auto& table = decodeTable();
    for (int i = 0; i < count; ++i) samples[i] = table[codes[i]];
}

void decodeMuLawToFloat(const quint8* codes, int count, float* samples) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi8(-1);
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(codes + i)), ones);
        const __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
        _mm_storeu_ps(samples + i, fourMuLaw(_mm_unpacklo_epi16(low, zero)));
        _mm_storeu_ps(samples + i + 4, fourMuLaw(_mm_unpackhi_epi16(low, zero)));
        _mm_storeu_ps(samples + i + 8, fourMuLaw(_mm_unpacklo_epi16(high, zero)));
        _mm_storeu_ps(samples + i + 12, fourMuLaw(_mm_unpackhi_epi16(high, zero)));
    }
#endif
    const auto& table = decodeTable();
    for (; i < count; ++i) samples[i] = float(table[codes[i]]) / 32768.0f;
}

}  // namespace audio
