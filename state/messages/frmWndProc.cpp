/*
 * Creates a window, swaps its procedure for modWndProc::NewWindowProc and undoes both on
 * destruction. The procedure found in place is kept here for the way back and also given to
 * modWndProc, which passes other messages to it.
 */
#include "frmWndProc.h"

#include "modWndProc.h"

#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "state/core/StateTrace.h"

namespace QNMTState {

using trace::Procedure;

frmWndProc::frmWndProc() {
    Procedure proc(QStringLiteral("frmWndProc.Form_Load"));
    proc.topLevel([&] {
        m_hWnd = win::CreateWindowEx(0, QStringLiteral("ThunderRT6FormDC"), QStringLiteral("Quillon MT - Window Process"),
                                     0, QRect(), 0, &win::DefWindowProc);
        // The procedure runs in the component that loaded the window, whoever delivers.
        trace::Context* component = &trace::current();
        m_lPrevWndProc = win::SetWindowProc(m_hWnd, [component](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
            const trace::ContextScope scope(*component);
            return modWndProc::NewWindowProc(h, m, w, l);
        });
        modWndProc::SetPrevWndProc(m_lPrevWndProc);
    });
}

frmWndProc::~frmWndProc() {
    Procedure proc(QStringLiteral("frmWndProc.Form_Unload"));
    proc.topLevel([&] {
        if (!win::IsWindow(m_hWnd)) return;
        // Put back before the window is destroyed, so messages sent on its way out no longer reach
        // modWndProc.
        win::SetWindowProc(m_hWnd, m_lPrevWndProc);
        trace2(proc.source(), QStringLiteral("Unloading form"));
        win::DestroyWindow(m_hWnd);
    });
}

}  // namespace QNMTState
