#pragma once
// An editor shown over the grid's current cell: placed on the cell (the grid and the
// editor share a container), sized to it, in front of the grid and given the focus.
namespace forms {

class Control;

void coverCurrentCell(Control& editor, const Control& grid);

}  // namespace forms
