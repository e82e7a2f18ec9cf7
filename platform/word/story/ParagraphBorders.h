#pragma once
// The borders of one paragraph, kept on its mark with its other properties: a line on
// each side and between bordered paragraphs, the distance of each side from the text, and
// whether the border casts a shadow.
#include <array>
#include <QtGlobal>

namespace word {

struct BorderLine {
    qint32 lineStyle = 0;                    // 0 none, 1 single, ... 8 triple
    qint32 lineWidth = 4;                    // in eighths of a point (4 half a point)
    qint32 color = -16777216;                // automatic
    bool operator==(const BorderLine&) const = default;
};

// The sides as the word processor numbers them: top -1, left -2, bottom -3, right -4 and
// the line between paragraphs -5 are the slots 0 to 4.
enum BorderSide : qint32 { kBorderTop = 0, kBorderLeft, kBorderBottom, kBorderRight, kBorderBetween, kBorderSides };

struct ParagraphBorders {
    std::array<BorderLine, kBorderSides> lines{};
    std::array<qint32, 4> distance{1, 4, 1, 4};   // from the text in points: top, left, bottom, right
    bool shadow = false;
    bool operator==(const ParagraphBorders&) const = default;
};

}  // namespace word
