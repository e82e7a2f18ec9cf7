/*
 * Converts between characters and Windows-1252 bytes; outside 0x80 to 0x9F byte and character
 * number are the same.
 */
#include "Cp1252.h"

namespace word::cp1252 {
namespace {
// Indexed by byte minus 0x80. The five bytes without a character stand for their own number, so
// they survive decode and encode.
const char16_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
}

QChar decode(uchar byte) { return byte >= 0x80 && byte < 0xA0 ? QChar(kHigh[byte - 0x80]) : QChar(byte); }

int encode(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    // 0x20AC is found at index 0 and gives 0x80.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

QByteArray fromUnicode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int b = encode(c);
        out += b < 0 ? '?' : char(b);
    }
    return out;
}

}  // namespace word::cp1252
