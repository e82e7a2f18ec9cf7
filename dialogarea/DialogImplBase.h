#pragma once
// The state every header-area dialog hands the dialog manager: its type, the confirm flag and
// warning, a non-owning pointer to its hosted control's extender, and the three events the
// manager raises for the dialog to handle. The dialogs differ only in the extender they keep
// (a form control, or a guarded widget), in how they measure it, and in whether Enabled's
// handlers may change the flag (bool&); what they trace or check lives in their own overrides.
#include "DialogLinks.h"
#include "platform/com/Events.h"

#include <QString>
#include <memory>

namespace dialogarea {

template <class ExtenderPointer, class EnabledArg = bool>
class DialogImplBase : public IDialogImpl {
public:
    using Extender = typename std::pointer_traits<ExtenderPointer>::element_type;

    qint32 DialogType() const override { return m_type; }
    void setDialogType(qint32 eType) override { m_type = eType; }
    bool WaitingForConfirm() override { return m_waiting; }
    QString WaitingForConfirmWarning() override { return m_warning; }
    virtual void setWaitingForConfirm(bool bWaiting) { m_waiting = bWaiting; }
    virtual void setWaitingForConfirmWarning(const QString& sWarning) { m_warning = sWarning; }
    // The extender stays the dialog's; the pointer is valid until the dialog's TearDown.
    virtual void SetExtender(Extender* objExtender) { m_extender = objExtender; }
    Extender* ControlExtender() const { return m_extender; }

    void Fire_HideDialog() override { HideDialog.fire(); }
    void Fire_SetFocus() override { SetFocus.fire(); }
    void Fire_Enabled(bool bEnabled) override { Enabled.fire(bEnabled); }

    // Every showing starts here: the dialog's type and extender, and nothing waiting for confirmation.
    void Reset(qint32 eType, Extender* objExtender) {
        setDialogType(eType);
        SetExtender(objExtender);
        setWaitingForConfirm(false);
        setWaitingForConfirmWarning(QString());
    }

    com::Event<> HideDialog;
    com::Event<> SetFocus;
    com::Event<EnabledArg> Enabled;

protected:
    ExtenderPointer m_extender{};

private:
    qint32 m_type = 0;
    bool m_waiting = false;
    QString m_warning;
};

}  // namespace dialogarea
