#pragma once
// frmWndProc: the state program's hidden window "Quillon MT - Window Process", whose
// procedure modWndProc replaces while it is loaded.
#include "platform/win/Windows.h"

namespace QNMTState {

class frmWndProc {
public:
    // Form_Load: makes the window and puts modWndProc's procedure in place.
    frmWndProc();
    // Form_Unload: the previous procedure back, then the window goes.
    ~frmWndProc();
    frmWndProc(const frmWndProc&) = delete;
    frmWndProc& operator=(const frmWndProc&) = delete;

    win::HWND hWnd() const { return m_hWnd; }

private:
    win::HWND m_hWnd = 0;
    win::WNDPROC m_lPrevWndProc;
};

}  // namespace QNMTState
