#pragma once
// One column of the XML-bound grid: plain properties, no checks; a new column holds zero,
// the empty text or false in every one. Widths are twips.
#include <QString>
#include <QtGlobal>

namespace grid {

struct clsFlexGridCol {
    qint32 MaxChars = 0;         // negative: the column gets no default width
    qint32 MaxDisplayChars = 0;  // how many "W" make the natural width; 0 for a hidden column
    QString Header;              // the title, also the column's key
    float Width = 0;             // what the width calculation gave it
    float DefaultWidth = 0;      // the natural width before scaling to the grid
    bool MustBeSingleCol = false;
    bool IsDateColumn = false;
};

// One field value of a row. Index1 is the field type; Index2 the copy-to sub-type less one
// (0 without one); SubType the sub-type as given (0 without one), which keeps sub-types 0 and
// 1 apart in the column map.
struct clsValueToColumnIndex {
    QString Value;
    qint32 Index1 = 0;
    qint32 Index2 = 0;
    qint32 SubType = 0;
};

}  // namespace grid
