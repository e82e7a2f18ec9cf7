#pragma once
// The layout of a header form's user control below its frames of fields: the buttons'
// frame, the grid's tab index, the buttons in a row when the grid shows no column, the
// buttons' tab order and the control's height.
class clsHeaderInstance;

namespace forms {
class Form;
}

namespace header {

class clsHeaderControl;

// fFramesBottom is the bottom of the last frame of fields, in twips. The buttons' frame goes
// below it: the grid takes its place beside the frame, so it is made after this and before
// the layout, which asks whether the form has a grid.
void PlaceButtonFrame(clsHeaderInstance& objForm, clsHeaderControl& objControl, double fFramesBottom);
// The buttons' frame placed as above, then the rest.
void LayoutButtonsAndGrid(clsHeaderInstance& objForm, clsHeaderControl& objControl, forms::Form& objHost,
                          double fFramesBottom);

}  // namespace header
