#pragma once
// What the input controls built on one text box share: the hub, the box and its label, the
// header form, the grid flag and the keystroke log's prefix, the box's events turned into
// the handlers below, and the release of it all on TearDown.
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

class TextBoxInputControl : public IInputControl {
public:
    forms::Control* TextBox() const { return m_InputTextBox; }
    std::shared_ptr<IInputControlImpl> Implementation() override;
    void TearDown() override;

    virtual void m_InputTextBox_GotFocus() = 0;
    virtual void m_InputTextBox_Click();
    virtual void m_InputTextBox_KeyDown(qint16 nKeyCode, qint16 nShift) = 0;
    virtual void m_InputTextBox_KeyUp(qint16 nKeyCode, qint16 nShift) = 0;
    virtual void m_InputTextBox_LostFocus() = 0;

protected:
    explicit TextBoxInputControl(QString sClassName) : m_sClassName(std::move(sClassName)) {}
    // "clsICEFreeText." and the procedure.
    QString at(const QString& sProcedure) const { return m_sClassName + QLatin1Char('.') + sProcedure; }
    // Takes the box and listens to its events.
    void bindTextBox(forms::Control& objBox);
    // Makes the hub and answers its shared text-box events.
    IInputControlImpl& createHub();
    // Error 91 once the box is gone.
    QLineEdit& edit() const;
    QString labelCaption() const;
    // The box's last focus out went to another window or a panel in a window's place.
    bool lostToAnotherWindow() const { return m_events && m_events->lostToAnotherWindow(); }
    bool aKeyWentWithAltOrCtrl() const { return m_events && m_events->aKeyWentWithAltOrCtrl(); }

    std::shared_ptr<IInputControlImpl> m_objInputControlImpl;
    forms::Control* m_InputTextBox = nullptr;
    forms::Control* m_lblLabel = nullptr;
    InputHeaderForm* m_objHeader = nullptr;
    bool m_bDisplayedFromGrid = false;
    QString m_sKeyLogName;
    std::vector<com::Subscription> m_hubSubscriptions;

private:
    QString m_sClassName;
    QPointer<QLineEdit> m_edit;
    QPointer<ControlEvents> m_events;
};

}  // namespace inputcontrols
