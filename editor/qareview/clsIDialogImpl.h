#pragma once
// IDialogImpl: the shared state one header-area dialog hands the dialog manager: its type,
// the confirm flag and warning, a non-owning pointer to its hosted control's extender, and
// the three events the manager raises for the dialog to handle.
#include "editor/dialogarea/DialogLinks.h"
#include "platform/com/Events.h"

#include <QString>
#include <functional>

namespace forms {
class Control;
}

namespace qareview {

// The current header form as the confirm check asks it.
class ConfirmingHeader {
public:
    virtual ~ConfirmingHeader() = default;
    // Rebuilds the header form's own warning and flag (clsHeaderInstance.ReconstructConfirmWarning).
    virtual void ReconstructConfirmWarning() = 0;
};
// The current header form; null while none is current.
using CurrentHeaderSource = std::function<ConfirmingHeader*()>;

class clsIDialogImpl : public dialogarea::IDialogImpl {
public:
    explicit clsIDialogImpl(CurrentHeaderSource currentHeader);

    // Twips of the extender; error 91 while no extender is stored.
    float Left() const;
    float Top() const;
    void setTop(float fTop) override;
    float Height() const override;
    float Width() const;
    qint32 DialogType() const override { return m_type; }
    void setDialogType(qint32 eType) override { m_type = eType; }
    // Refreshes the current header form's confirm state, then returns this dialog's flag.
    bool WaitingForConfirm() override;
    void setWaitingForConfirm(bool bWaiting) { m_waiting = bWaiting; }
    void setWaitingForConfirmWarning(const QString& sWarning) { m_warning = sWarning; }
    QString WaitingForConfirmWarning() override { return m_warning; }
    void Fire_HideDialog() override;
    void Fire_SetFocus() override;
    void Fire_Enabled(bool bEnabled) override;

    // The dialog keeps the extender alive while this object may be asked for a position.
    forms::Control* ControlExtender() const { return m_extender; }
    void SetExtender(forms::Control* objExtender) { m_extender = objExtender; }

    com::Event<> HideDialog;
    com::Event<> SetFocus;
    com::Event<bool&> Enabled;

private:
    forms::Control& extender() const;

    CurrentHeaderSource m_currentHeader;
    qint32 m_type = 0;
    bool m_waiting = false;
    QString m_warning;
    forms::Control* m_extender = nullptr;
};

}  // namespace qareview
