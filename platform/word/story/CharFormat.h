#pragma once
// The formatting of one character of a story. Paragraph properties live on the
// paragraph's mark and table-cell properties on the cell's end mark, as the word
// processor keeps them, so both follow edits with the text.
#include "ParagraphBorders.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <iterator>

namespace word {

constexpr QChar kParagraphMark = QChar(13);
constexpr QChar kLineBreak = QChar(11);
constexpr QChar kSectionBreak = QChar(12);
constexpr QChar kCellEnd = QChar(7);   // ends a cell, or a row when its format says rowEnd
constexpr QChar kTab = QChar(9);
constexpr QChar kNoBreakSpace = QChar(160);

constexpr qint32 kColorAutomatic = -16777216;

// The colour (0xBBGGRR) of a highlight colour index: 7 yellow, 3 turquoise, 4 bright
// green...; kColorAutomatic for 0 (none) and for an index the word processor does not have.
constexpr qint32 highlightColor(qint32 index) {
    constexpr qint32 table[] = {kColorAutomatic, 0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
                                0x800000, 0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0};
    return index > 0 && index < qint32(std::size(table)) ? table[index] : kColorAutomatic;
}

enum class RevisionType : qint32 { None = 0, Insert = 1, Delete = 2 };

struct RevisionMark {
    RevisionType type = RevisionType::None;
    QString author;
    QDateTime date;
    bool operator==(const RevisionMark&) const = default;
};

struct CharFormat {
    QString fontName = QStringLiteral("Times New Roman");
    double size = 12;
    bool bold = false;
    bool italic = false;
    qint32 underline = 0;
    bool strikeThrough = false;
    bool hidden = false;
    qint32 color = kColorAutomatic;          // 0xBBGGRR as the word processor numbers colours
    qint32 highlight = 0;                    // highlight colour index
    qint32 shading = kColorAutomatic;
    RevisionMark revision;

    // On a paragraph mark (or a cell end): the paragraph it closes.
    qint32 alignment = 0;                    // 0 left, 1 centred, 2 right, 3 justified
    double leftIndent = 0;                   // points; the first line starts firstLineIndent
    double rightIndent = 0;                  // from the left indent (negative: a hanging one)
    double firstLineIndent = 0;
    QString style = QStringLiteral("Normal");
    ParagraphBorders borders;
    // The number or bullet a file's list shows before the paragraph, kept as the file gave
    // it: the story numbers no lists itself.
    QString listText;

    // Tables: how deep the character sits (0 outside any table); on a cell end mark the
    // cell's width in points, its grid span and vertical merge (0 none, 1 first, 2 merged).
    qint32 tableLevel = 0;
    bool rowEnd = false;
    double cellWidth = 72;
    qint32 gridSpan = 1;
    qint32 verticalMerge = 0;

    bool operator==(const CharFormat&) const = default;
};

}  // namespace word
