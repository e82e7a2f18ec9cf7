#pragma once
// The sixteen highlight colours by their index (1 black to 16 gray 25%), as 0xBBGGRR. A
// file names a highlight by an entry of its colour table, so the reader and the writer go
// through these colours.
#include <QtGlobal>

namespace word::rtf {

inline constexpr qint32 kHighlightColors[17] = {
    0,        0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
    0x800000, 0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0};

// The highlight whose colour is nearest the given one.
inline qint32 highlightOf(qint32 color) {
    qint32 best = 1;
    qint64 bestDistance = -1;
    for (qint32 i = 1; i <= 16; ++i) {
        qint64 distance = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const qint64 d = ((color >> shift) & 0xFF) - ((kHighlightColors[i] >> shift) & 0xFF);
            distance += d * d;
        }
        if (bestDistance < 0 || distance < bestDistance) best = i, bestDistance = distance;
    }
    return best;
}

}  // namespace word::rtf
