#pragma once
// Whether a box can be seen at all: on a platform that draws nowhere (offscreen, minimal)
// nobody sees one, so a batch run tells on standard error what it would have shown.
class QWidget;

namespace prompt {

bool boxesSeen();

// Writes on standard error what a form nobody can see would have shown: its caption and the
// texts of its labels and text boxes.
void tellFormNotShown(const QWidget& form);

}  // namespace prompt
