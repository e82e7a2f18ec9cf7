#pragma once
// The input control of contact fields and the CC list: a locked box that shows the chosen
// contact; an ordinary key asks the owner to open the contact dialog with the key's
// character, F3 blanks the contact at once. In a grid column the box is never shown:
// showing the control opens the dialog.
#include "KeyOpensDialogControl.h"

#include "components/enums/InterfaceEnums.h"

namespace inputcontrols {

class clsICEContact : public KeyOpensDialogControl {
public:
    clsICEContact() : KeyOpensDialogControl(QStringLiteral("clsICEContact")) {}
    qint32 ContactDialogType() const { return m_eContactDialogType; }

    void m_InputTextBox_GotFocus() override;
    void m_InputTextBox_KeyDown(qint16 nKeyCode, qint16 nShift) override;
    void m_InputTextBox_KeyUp(qint16 nKeyCode, qint16 nShift) override;
    void m_InputTextBox_LostFocus() override;

private:
    void HandleKeyDown(QLineEdit& textBox, qint16 nKeyCode, qint16 nShift);
    void HandleKeyUp(QLineEdit& textBox, qint16 nKeyCode, qint16 nShift);
    void FieldValue();
    void Display(bool bShow);
    // The steps of Init.
    void Prepare(InputRegion& objRegion) override;
    void DefineInputControl(InputRegion& objRegion) override;
    void ListenToHub(IInputControlImpl& hub) override;

    qint32 m_eContactDialogType = dialogtype::CCList;
};

}  // namespace inputcontrols
