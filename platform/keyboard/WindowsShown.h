#pragma once
// The program's own list of the windows it has shown since it started: each window enters it
// when it first shows (the keyboard rule follows every one), by its object name (its class
// where it has none) and its title. The roads read it to fail on a window they have no row for.
#include <QString>
#include <vector>

class QWidget;

namespace forms {

struct ShownWindow {
    QString name;
    QString title;
};

// The window shows: it enters the list unless it is there by that name and title.
void windowShown(const QWidget& window);
const std::vector<ShownWindow>& windowsShown();

}  // namespace forms
