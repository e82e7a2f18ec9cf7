#pragma once
// The input control of plain text fields: one text box (and on a header form the field's
// label) for a field of the header form, a cell of the header grid, or a read-only field
// of the header summary.
#include "TextBoxInputControl.h"

namespace inputcontrols {

class clsICEFreeText : public TextBoxInputControl {
public:
    clsICEFreeText() : TextBoxInputControl(QStringLiteral("clsICEFreeText")) {}
    // Errors while making the text box go to the caller.
    void Init(InputRegion& objRegion, InputHeaderForm& objHeader, bool bDisplayedFromGrid, bool bIsSummary);
    void TearDown() override;

    // The text box's events; the platform's arrive here.
    void m_InputTextBox_Change();
    void m_InputTextBox_GotFocus() override;
    void m_InputTextBox_KeyDown(qint16 nKeyCode, qint16 nShift) override;
    void m_InputTextBox_KeyUp(qint16 nKeyCode, qint16 nShift) override;
    void m_InputTextBox_LostFocus() override;

private:
    void DefineInputControl(InputRegion& objRegion, bool bIsSummary);
    void listenToHub();
    void Display(bool bShow);
    void handOver(bool bEnableConfirm);
    void hideTextBox();

    QMetaObject::Connection m_changeConnection;
    qint16 m_hideAtReleaseOf = 0;  // her Alt or Ctrl in a grid cell, pressed with the editor shown
};

}  // namespace inputcontrols
