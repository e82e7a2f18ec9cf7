#include "platform/audio/MuLaw.h"

#include <array>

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

}  // namespace audio
