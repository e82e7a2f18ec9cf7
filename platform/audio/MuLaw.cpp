/*
 * Converts one-byte samples to linear ones through 256-entry tables built on first use, and for
 * mu-law to floats by vector arithmetic that gives the table's values without looking them up.
 * decodeMuLawToFloat carries one index through its loops of eight, four and one codes, so each
 * starts where the one before stopped. Only mu-law has an encoder, which searches for the exponent
 * instead of using a table.
 */
#include "platform/audio/MuLaw.h"

#include <array>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace audio {
namespace {

constexpr int bias = 0x84;
// Added to the bias this makes 32767, so bit 14 stays the highest that can be set.
constexpr int clip = 32635;

const std::array<qint16, 256>& decodeTable() {
    static const std::array<qint16, 256> table = [] {
        std::array<qint16, 256> t{};
        for (int i = 0; i < 256; ++i) {
            // Codes are stored complemented. 0xCE becomes 0x31, exponent 3 and mantissa 1, so the
            // magnitude is ((1 << 3) + 132) << 3 = 1120, and less the bias 988.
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
            // Exponent 0 adds only the half step of 8; the others add the leading one, 0x100, as
            // well. Code 0xD5 gives 8 and 0xAA gives 32256.
            magnitude = exponent == 0 ? magnitude + 8 : (magnitude + 0x108) << (exponent - 1);
            t[size_t(i)] = qint16((code & 0x80) ? magnitude : -magnitude);
        }
        return t;
    }();
    return table;
}

// A code's magnitude ((mantissa << 3) + bias) << exponent is (16.5 + mantissa) << (exponent + 3):
// a float whose exponent field is the code's and whose mantissa is its four bits and a half,
// from which the bias is taken exactly. The sign turned on a zero makes -0, which adding 0
// makes 0 as the table has it. Written once for lanes of either width: each code in the low
// byte of its lane, complemented by the masks that take its fields.
constexpr int floatShape = ((127 + 3 - 15 + 4) << 23) | (1 << 18), fieldBits = 0x7F << 19;
// Code 0xFF complemented is 0, which leaves floatShape alone: 33/8192, the same as 132/32768, so
// taking the bias gives exactly 0.
constexpr float biasAsFloat = float(bias) / 32768.0f;

#if defined(__x86_64__)
// Built for AVX2 whatever the rest is built for, so it may run only after the processor check.
// done moves on by eights and leaves up to seven codes to the caller.
__attribute__((target("avx2"))) void decodeWide(const quint8* codes, int count, float* samples, int& done) {
    const __m256i shape = _mm256_set1_epi32(floatShape), field = _mm256_set1_epi32(fieldBits),
                  signBit = _mm256_set1_epi32(int(0x80000000u));
    const __m256 biasF = _mm256_set1_ps(biasAsFloat), zero = _mm256_setzero_ps();
    for (; done + 8 <= count; done += 8) {
        const __m256i c = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(codes + done)));
        const __m256i magnitude = _mm256_add_epi32(_mm256_andnot_si256(_mm256_slli_epi32(c, 19), field), shape);
        const __m256i sign = _mm256_andnot_si256(_mm256_slli_epi32(c, 24), signBit);
        const __m256 value = _mm256_sub_ps(_mm256_castsi256_ps(magnitude), biasF);
        _mm256_storeu_ps(samples + done, _mm256_add_ps(_mm256_xor_ps(value, _mm256_castsi256_ps(sign)), zero));
    }
}
#endif

#if defined(__SSE2__)
__m128 fourMuLaw(__m128i codes) {
    const __m128i magnitude = _mm_add_epi32(_mm_andnot_si128(_mm_slli_epi32(codes, 19), _mm_set1_epi32(fieldBits)), _mm_set1_epi32(floatShape));
    const __m128i sign = _mm_andnot_si128(_mm_slli_epi32(codes, 24), _mm_set1_epi32(int(0x80000000u)));
    const __m128 value = _mm_sub_ps(_mm_castsi128_ps(magnitude), _mm_set1_ps(biasAsFloat));
    return _mm_add_ps(_mm_xor_ps(value, _mm_castsi128_ps(sign)), _mm_setzero_ps());
}
#endif

}  // namespace

qint16 aLawToLinear(quint8 code) { return aLawTable()[code]; }

qint16 muLawToLinear(quint8 code) { return decodeTable()[code]; }

quint8 linearToMuLaw(qint16 sample) {
    // An int, since -32768 has no positive qint16.
    int value = sample;
    const int sign = value < 0 ? 0x80 : 0;
    if (sign) value = -value;
    value = std::min(value, clip) + bias;
    int exponent = 7;
    // Finds the highest set bit, from 14 down to 7; the bias makes sure there is one. 1000 becomes
    // 1132, whose top bit is 10: exponent 3, mantissa 1, code 0xCE.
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
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) decodeWide(codes, count, samples, i);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        qint32 four;
        std::memcpy(&four, codes + i, sizeof four);
        const __m128i bytes = _mm_cvtsi32_si128(four);
        _mm_storeu_ps(samples + i, fourMuLaw(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero)));
    }
#endif
    const auto& table = decodeTable();
    for (; i < count; ++i) samples[i] = float(table[codes[i]]) / 32768.0f;
}

}  // namespace audio
