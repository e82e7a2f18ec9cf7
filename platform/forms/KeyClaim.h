#pragma once
// A part of a window that handles some keys itself claims them before the window's
// shortcuts on the same keys: pressed on the part or on a widget inside it, a claimed key
// reaches the focused widget as a key press and no shortcut runs.
#include <QWidget>
#include <functional>

namespace forms {

// `owns` answers for a key in virtual-key code and shift mask (1 Shift, 2 Ctrl, 4 Alt). The
// claim is the part's child; deleting it ends the claim.
QObject* claimKeys(QWidget& part, std::function<bool(qint32 keyCode, qint32 shift)> owns);

}  // namespace forms
