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

// fFramesBottom is the bottom of the last frame of fields, in twips.
void LayoutButtonsAndGrid(clsHeaderInstance& objForm, clsHeaderControl& objControl, forms::Form& objHost,
                          double fFramesBottom);

}  // namespace header
