#pragma once
// The program's own list of the windows it has shown since it started: each window enters it
// when it first shows (the keyboard rule follows every one, the pop-ups she types into, the
// pickers, and the panels that show in place of a window), by what it is: its object name (its
// class where it has none), its title, for a message box what it reads, since many boxes share
// one title, and whether it is a panel of its window. The roads read it to fail on a window or
// a panel they have no row for.
#include <QString>
#include <vector>

class QWidget;

namespace forms {

// The property isAPanel marks a panel of its window by.
inline constexpr char kPanel[] = "quillonPanel";

struct ShownWindow {
    QString name;
    QString title;
    QString reads;  // a message box's text; empty for any other window
    bool panel = false;  // a panel of its window (isAPanel), not a window of its own
};

// What the window is, as the list holds it.
ShownWindow shownWindowOf(const QWidget& window);
// The window shows: it enters the list unless one the same in all of that is there.
void windowShown(const QWidget& window);
const std::vector<ShownWindow>& windowsShown();

}  // namespace forms
