#pragma once
// IDialogImpl: the shared state one header-area dialog hands the dialog manager, as the
// review dialogs and the header form keep it.
#include "dialogarea/DialogImplBase.h"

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

// Positions are traced procedures that raise error 91 while no extender is stored, and
// Enabled's handlers may change the flag.
class clsIDialogImpl : public dialogarea::DialogImplBase<forms::Control*, bool&> {
public:
    explicit clsIDialogImpl(CurrentHeaderSource currentHeader);

    // Twips of the extender.
    float Left() const;
    float Top() const;
    void setTop(float fTop) override;
    float Height() const override;
    float Width() const;
    // Refreshes the current header form's confirm state, then returns this dialog's flag.
    bool WaitingForConfirm() override;
    void Fire_HideDialog() override;
    void Fire_SetFocus() override;
    void Fire_Enabled(bool bEnabled) override;

private:
    forms::Control& extender() const;

    CurrentHeaderSource m_currentHeader;
};

}  // namespace qareview
