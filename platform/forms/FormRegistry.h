#pragma once
// The process's forms, internal to the forms library: the loaded ones in load order and
// every live one in stacking order (front first).
#include <vector>

namespace forms {

class Form;

namespace registry {

std::vector<Form*>& loaded();
std::vector<Form*>& stacking();
void forget(Form* form);
// Puts a form at the front of its layer: the top-most forms, or the others.
void bringToFront(Form* form);

}  // namespace registry
}  // namespace forms
