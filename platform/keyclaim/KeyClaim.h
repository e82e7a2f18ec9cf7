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

// The same for the Alt keys that captions mark ("&OK"), window-wide: where the focus is, a
// shown, enabled button of the panels around it keeps the key its caption marks over the
// window's shortcuts (two shortcuts on one key would cancel each other, and the key would do
// nothing), and the key clicks it. Away from such a panel, the window's own shortcut on the
// key keeps it over the buttons' mnemonics, unless the focus widget claims the key itself.
// And a key with Alt (not Ctrl) types nothing anywhere in the window, as on Windows.
// Once per window; later calls change nothing.
void claimPanelMnemonics(QWidget& window);

}  // namespace forms
