#pragma once
// For cell work by the grid itself: the control's row and column changes are ignored
// (the updating flag), painting is off, and the current cell comes back at the end,
// column first, with painting on.
#include "platform/forms/Grid.h"

namespace headergrid {

class GridCellGuard {
public:
    GridCellGuard(forms::Grid& objGrid, bool& bUpdatingGrid)
        : m_grid(objGrid), m_updating(bUpdatingGrid), m_row(objGrid.Row()), m_col(objGrid.Col()) {
        m_updating = true;
        m_grid.setRedraw(false);
    }
    ~GridCellGuard() {
        m_grid.setCol(m_col);
        m_grid.setRow(m_row);
        m_grid.setRedraw(true);
        m_updating = false;
    }
    GridCellGuard(const GridCellGuard&) = delete;
    GridCellGuard& operator=(const GridCellGuard&) = delete;

private:
    forms::Grid& m_grid;
    bool& m_updating;
    qint32 m_row, m_col;
};

}  // namespace headergrid
