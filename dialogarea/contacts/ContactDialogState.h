#pragma once
// The shared state of one contact dialog (its IDialogImpl) over the hosted control's extender.
#include "dialogarea/DialogImplBase.h"

namespace forms {
class Control;
}

namespace contacts {

class ContactDialogState : public dialogarea::DialogImplBase<forms::Control*> {
public:
    // Twips of the extender; 0 without one.
    float Height() const override;
    void setTop(float fTop) override;
    void Fire_SetFocus() override;
};

}  // namespace contacts
