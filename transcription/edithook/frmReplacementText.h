#pragma once
// frmReplacementText: the borderless one-line text window "Quillon MT - Replacement Text"
// the session shows at a position of its choosing. Escape hides it again.
#include "platform/forms/Form.h"

namespace modWordEditWindowHook {

class frmReplacementText : public forms::Form {
public:
    frmReplacementText();
    forms::Control& txtReplacementText() const { return *m_text; }

private:
    forms::Control* m_text = nullptr;
};

// Loads the window on the first call (it then stays loaded), places it at the position
// in twips and shows it without a modal loop.
frmReplacementText& ShowReplacementTextForm(double lLeft, double lTop);

}  // namespace modWordEditWindowHook
