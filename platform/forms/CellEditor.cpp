/*
 * Puts an editor on a grid's current cell by adding the cell's offset to the grid's position,
 * after checking the grid type and the editor's widget.
 */
#include "CellEditor.h"

#include "Control.h"
#include "Grid.h"
#include "platform/runtime/Error.h"

#include <QWidget>

namespace forms {

void coverCurrentCell(Control& editor, const Control& grid) {
    const Grid* cells = grid.as<Grid>();
    if (!cells || !editor.widget()) rt::raise(rt::err::NotSupported);
    editor.setGeometry(grid.Left() + cells->CellLeft(), grid.Top() + cells->CellTop(), cells->CellWidth(), cells->CellHeight());
    editor.widget()->show();
    editor.ZOrder(0);
    editor.widget()->setFocus();
}

}  // namespace forms
