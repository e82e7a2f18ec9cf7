#pragma once
// The input control of a searchable field: a locked text box whose typed keys open the
// online search, each key's character handed over as the start of the search text.
#include "KeyOpensDialogControl.h"

namespace inputcontrols {

class clsICESearch : public KeyOpensDialogControl {
public:
    clsICESearch() : KeyOpensDialogControl(QStringLiteral("clsICESearch")) {}
    bool TypeAheadPending() const { return m_bTypeAheadPending; }

    void m_InputTextBox_GotFocus() override;
    void m_InputTextBox_KeyDown(qint16 nKeyCode, qint16 nShift) override;
    void m_InputTextBox_KeyUp(qint16 nKeyCode, qint16 nShift) override;
    void m_InputTextBox_LostFocus() override;

private:
    void LaunchSearch(qint16 nKeyCode, qint16 nShift);
    void Display(bool bShow);
    // The steps of Init.
    void Prepare(InputRegion& objRegion) override;
    void DefineInputControl(InputRegion& objRegion) override;
    void ListenToHub(IInputControlImpl& hub) override;

    bool m_bTypeAheadPending = false;
};

}  // namespace inputcontrols
