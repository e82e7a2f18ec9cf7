#pragma once
// The input control of plain text fields: one text box (and on a header form the field's
// label) for a field of the header form, a cell of the header grid, or a read-only field
// of the header summary.
#include "ControlEvents.h"
#include "IInputControlImpl.h"
#include "InputControlLinks.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QLineEdit;

namespace forms {
class Control;
}

namespace inputcontrols {

class clsICEFreeText : public IInputControl {
public:
    // Errors while making the text box go to the caller.
    void Init(InputRegion& objRegion, InputHeaderForm& objHeader, bool bDisplayedFromGrid, bool bIsSummary);
    forms::Control* TextBox() const { return m_InputTextBox; }
    std::shared_ptr<IInputControlImpl> Implementation() override;
    void TearDown() override;

    // The text box's events; the platform's arrive here.
    void m_InputTextBox_Change();
    void m_InputTextBox_GotFocus();
    void m_InputTextBox_Click();
    void m_InputTextBox_KeyDown(qint16 nKeyCode, qint16 nShift);
    void m_InputTextBox_KeyUp(qint16 nKeyCode, qint16 nShift);
    void m_InputTextBox_LostFocus();

private:
    void DefineInputControl(InputRegion& objRegion, bool bIsSummary);
    void listenToHub();
    void listenToTextBox();
    void Display(bool bShow);
    void handOver(bool bEnableConfirm);
    void hideTextBox();
    QLineEdit& edit() const;
    QString labelCaption() const;

    std::shared_ptr<IInputControlImpl> m_objInputControlImpl;
    forms::Control* m_InputTextBox = nullptr;
    forms::Control* m_lblLabel = nullptr;
    InputHeaderForm* m_objHeader = nullptr;
    QPointer<QLineEdit> m_edit;
    QPointer<ControlEvents> m_events;
    QMetaObject::Connection m_changeConnection;
    bool m_bDisplayedFromGrid = false;
    QString m_sKeyLogName;
    std::vector<com::Subscription> m_hubSubscriptions;
};

}  // namespace inputcontrols
