#pragma once
// The shared state of one contact dialog (its IDialogImpl): dialog type, a non-owning
// pointer to the hosted control's extender, the confirm flag and warning, and the events the
// dialog manager raises on it.
#include "editor/dialogarea/DialogLinks.h"
#include "platform/com/Events.h"

#include <QString>

namespace forms {
class Control;
}

namespace contacts {

class ContactDialogState : public dialogarea::IDialogImpl {
public:
    qint32 DialogType() const override { return m_type; }
    void setDialogType(qint32 eType) override { m_type = eType; }
    // The extender stays the dialog's; the pointer is valid until the dialog's TearDown.
    void SetExtender(forms::Control* objExtender) { m_extender = objExtender; }
    forms::Control* ControlExtender() const { return m_extender; }
    // Twips of the extender; 0 without one.
    float Height() const override;
    void setTop(float fTop) override;
    bool WaitingForConfirm() override { return m_waiting; }
    void setWaitingForConfirm(bool b) { m_waiting = b; }
    QString WaitingForConfirmWarning() override { return m_warning; }
    void setWaitingForConfirmWarning(const QString& s) { m_warning = s; }

    void Fire_HideDialog() override { HideDialog.fire(); }
    void Fire_SetFocus() override;
    void Fire_Enabled(bool bEnabled) override { Enabled.fire(bEnabled); }

    com::Event<> HideDialog;
    com::Event<> SetFocus;
    com::Event<bool> Enabled;

private:
    qint32 m_type = 0;
    forms::Control* m_extender = nullptr;
    bool m_waiting = false;
    QString m_warning;
};

}  // namespace contacts
