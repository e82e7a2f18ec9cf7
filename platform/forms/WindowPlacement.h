#pragma once
// A window that comes up with no place of its own is given one before it is mapped: centred on
// the window it belongs to, else on its screen. A window manager that places such windows by
// hand (twm's default) would otherwise hold the whole display until someone clicks.
class QApplication;

namespace forms {

void placeUnplacedWindows(QApplication& application);

}  // namespace forms
