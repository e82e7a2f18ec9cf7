#pragma once
// A modal window keeps the keyboard from the windows it blocks, as under Windows, where a
// disabled owner never takes it. Under a window manager whose focus follows the pointer,
// a popup of the modal window (a completer's list, a menu) hands the focus, when it closes,
// to the blocked window under the pointer; the keys typed in that moment were dropped there
// before the focus came back. While the modal window holds the keyboard, they go to it. Keys
// read in one batch with a command's chord, after it, wait for the command to have run (a box
// it opens at once would block the window they were sent to), then go where the keyboard is;
// so do the keys read behind any key, click or window manager's close while a window stands
// over another, or in the place of the window of the reports, hidden (the pause): one that
// closes it would leave them on their way to it hidden. A key sent to a window destroyed
// before it was read goes to the window with the keyboard now; one the toolkit would hand a
// window hidden since, or none, waits until a shown window has the keyboard.
// Keys held keep their order: one read while a popup is open waits behind them.
// The window manager's close of the window with the keyboard, and a key to a modal window with
// it, keep the keyboard the program's (keepTheKeyboardUntilAWindowTakesIt): as the window
// unmaps, the keys typed on are not sent to the window manager's frame.
class QAbstractNativeEventFilter;

namespace forms {

// Installs the rule for the program's X connection, once; nothing elsewhere.
void keepKeysInModalWindows();
// The rule as it meets the connection's events: a key event's window is set to the window the
// key goes to.
QAbstractNativeEventFilter& modalKeyboard();

}  // namespace forms
