#pragma once
// The header's hot spots as the session builds the header box from them: the panel's
// display text, its grids and, of each grid, the table it fills.
#include "platform/com/Object.h"

#include <QString>
#include <memory>
#include <vector>

namespace word {
class Table;
}

class clsGrid {
public:
    virtual ~clsGrid() = default;
    virtual qint32 NumVisibleColumns() = 0;
    // The number of checked data rows (the length of CheckedRows).
    virtual qint32 CheckedRowCount() = 0;
    // Captions in row 1, then one checked row per row, in 8-point type.
    virtual void FillTable(word::Table& table) = 0;
};

class clsHotSpot {
public:
    virtual ~clsHotSpot() = default;
    virtual QString Description() = 0;
    virtual std::shared_ptr<clsGrid> Grid() = 0;
};

class clsHotSpotPanel : public com::Object {
public:
    static constexpr const char* progId = "HotZoneLib.clsHotSpotPanel";
    virtual QString Text(bool bWithDetails, bool bLongContactDisplay) = 0;
    virtual qint32 NumGrids() = 0;
    virtual std::vector<std::shared_ptr<clsHotSpot>> HotSpots() = 0;
};
