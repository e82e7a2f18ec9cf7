#pragma once
// Every top-level window the program shows (a splash too) has a place from the moment its
// native window is made: one its code did not place goes over the window it belongs to (or
// the active one, or the middle of the screen), whole on the screen, as it is made and again
// as it is shown, and a dialog without an owner is made transient for that window. A window
// manager that places windows by hand (asking for a click, holding the display) then never
// waits. A drop-down list opens below its box.
class QPoint;
class QWidget;

namespace forms {

// Installs the rule on the application, once (the editor and every small program with a
// window); a window placed by its own code keeps its place.
void installWindowPlacement();

// The place the rule gives a window of its size: centred over `owner` (the screen's middle
// without one), moved back onto the owner's screen where it would run off it, its title bar
// on the screen however tall it is.
QPoint placeOver(const QWidget& window, const QWidget* owner);
// Moves the window there.
void placeOverOwner(QWidget& window, const QWidget* owner);

}  // namespace forms
