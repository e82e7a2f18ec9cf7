#pragma once
// For cell work by the grid itself: the control's row and column changes are ignored
// (the updating flag), painting is off, and the current cell comes back at the end,
// column first, with painting on.
#include "platform/forms/Grid.h"

namespace headergrid {

class GridCellGuard {
public:
    GridCellGuard(forms::Grid& objGrid, bool& bUpdatingGrid)
        : m_grid(objGrid), m_updating(bUpdatingGrid = true), m_row(objGrid.Row()), m_col(objGrid.Col()),
          m_painting(objGrid, forms::RedrawOff::Then::On) {}
    // Painting comes back on as the members go, after the flag is down (no grid event follows it).
    ~GridCellGuard() {
        m_grid.setCol(m_col);
        m_grid.setRow(m_row);
        m_updating = false;
    }
    GridCellGuard(const GridCellGuard&) = delete;
    GridCellGuard& operator=(const GridCellGuard&) = delete;

private:
    forms::Grid& m_grid;
    bool& m_updating;
    qint32 m_row, m_col;
    forms::RedrawOff m_painting;
};

}  // namespace headergrid
