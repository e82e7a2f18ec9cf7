#pragma once
// What the contact and search controls share: a locked text box (on a header form beside
// the field's label) whose typed key opens a dialog with the key's character. Each control
// says what it reads of its region, how it makes and shows its box, and what it hears of
// its hub.
#include "TextBoxInputControl.h"

namespace inputcontrols {

class KeyOpensDialogControl : public TextBoxInputControl {
public:
    // Errors are reported to the user, not passed on; after one the control may have no hub.
    void Init(InputRegion& objRegion, InputHeaderForm& objHeader, bool bDisplayedFromGrid);

protected:
    using TextBoxInputControl::TextBoxInputControl;

private:
    // Before the label and the box are made.
    virtual void Prepare(InputRegion& objRegion) = 0;
    virtual void DefineInputControl(InputRegion& objRegion) = 0;
    // Once the hub is made; its Visible event among them.
    virtual void ListenToHub(IInputControlImpl& hub) = 0;
};

}  // namespace inputcontrols
