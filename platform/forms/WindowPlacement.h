#pragma once
// Every top-level window the program shows has a place before it is mapped: one its code did
// not place goes over the window it belongs to (or the active one, or the middle of the
// screen), whole on the screen, and a dialog without an owner is made transient for that
// window. A window manager that places windows by hand (asking for a click) then never waits.
// A drop-down list opens below its box.
class QWidget;

namespace forms {

// Installs the rule on the application, once; a window placed by its own code keeps its place.
void installWindowPlacement();

// The place the rule gives a window of its size: centred over `owner` (the screen's middle
// without one), moved back onto the owner's screen where it would run off it.
void placeOverOwner(QWidget& window, const QWidget* owner);

}  // namespace forms
