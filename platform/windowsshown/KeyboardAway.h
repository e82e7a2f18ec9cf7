#pragma once
// Whether a control lost the keyboard to another window, or to a panel that shows in a
// window's place: she went there to come back, not on to another control of her window.
class QFocusEvent;
class QWidget;

namespace forms {

// Asked as the control's FocusOut arrives (the keyboard's new control is already set).
bool keyboardWentToAnotherWindow(const QWidget& control, const QFocusEvent& out);

}  // namespace forms
