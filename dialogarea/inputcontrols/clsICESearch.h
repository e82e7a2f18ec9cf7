#pragma once
// The input control of a searchable field: a locked text box whose typed keys open the
// online search, each key's character handed over as the start of the search text.
#include "TextBoxInputControl.h"

namespace inputcontrols {

class clsICESearch : public TextBoxInputControl {
public:
    clsICESearch() : TextBoxInputControl(QStringLiteral("clsICESearch")) {}
    // An error while making the text box is reported; the control then has no hub.
    void Init(InputRegion& objRegion, InputHeaderForm& objHeader, bool bDisplayedFromGrid);
    bool TypeAheadPending() const { return m_bTypeAheadPending; }

    void m_InputTextBox_GotFocus() override;
    void m_InputTextBox_KeyDown(qint16 nKeyCode, qint16 nShift) override;
    void m_InputTextBox_KeyUp(qint16 nKeyCode, qint16 nShift) override;
    void m_InputTextBox_LostFocus() override;

private:
    void DefineInputControl(InputRegion& objRegion);
    void LaunchSearch(qint16 nKeyCode, qint16 nShift);
    void Display(bool bShow);

    bool m_bTypeAheadPending = false;
};

}  // namespace inputcontrols
