#pragma once
// Whether a box the prompt service shows can be seen at all (Service::boxesSeen).
class QWidget;

namespace prompt {

bool boxesSeen();

// Writes on standard error what a form nobody can see would have shown: its caption and the
// texts of its labels and text boxes.
void tellFormNotShown(const QWidget& form);

}  // namespace prompt
