#pragma once
// frmDummy: the edit-window hook's hidden message window "Quillon MT - Message Handler".
// It keeps the procedure it was made with, so that its unload puts that one back.
#include "platform/forms/Form.h"
#include "platform/win/Windows.h"

namespace modWordEditWindowHook {

class frmDummy : public forms::Form {
public:
    // Form_Load.
    frmDummy();
    // Form_Terminate.
    ~frmDummy() override;

    win::HWND hWnd() const { return m_hWnd; }
    const win::WNDPROC& hfnOriginalWndProcHandle() const { return m_originalProc; }

private:
    void queryUnload(bool& cancel, qint32 unloadMode);
    void unloading();

    win::HWND m_hWnd = 0;
    win::WNDPROC m_originalProc;
};

}  // namespace modWordEditWindowHook
