#include "frmDummy.h"

#include "HookState.h"

#include "platform/win/Components.h"

#include "shared/trace/Procedure.h"

namespace modWordEditWindowHook {

frmDummy::frmDummy() {
    trace::Procedure proc(QStringLiteral("frmDummy.Form_Load"));
    proc.topLevel([&] {
        setWindowTitle(QStringLiteral("Quillon MT - Message Handler"));
        setClientSize(4680, 3195);
        setWindowState(Qt::WindowMinimized);
        m_hWnd = win::CreateWindowForObject(this, QStringLiteral("ThunderRT6FormDC"), 0);
        // The form's own procedure: a close asked from outside unloads the form by its rules.
        m_originalProc = [this](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
            if (m != win::WM_CLOSE) return win::DefWindowProc(h, m, w, l);
            Unload(forms::AppTaskManager);
            return 0;
        };
        win::SetWindowProc(m_hWnd, m_originalProc);
        trace2(proc.source(), QStringLiteral("Original wndproc kept for window ") + QString::number(m_hWnd));
        connect(this, &forms::Form::QueryUnload, this, &frmDummy::queryUnload);
        connect(this, &forms::Form::Unloading, this, [this](bool&) { unloading(); });
    });
}

frmDummy::~frmDummy() { trace2(QStringLiteral("frmDummy.Form_Terminate"), QStringLiteral("Entering sub")); }

void frmDummy::queryUnload(bool& cancel, qint32 unloadMode) {
    const QString source = QStringLiteral("frmDummy.Form_QueryUnload");
    if (unloadMode == forms::FormControlMenu) {
        cancel = true;
        showMinimized();
        trace2(source, QStringLiteral("Canceling unload because initiated by user closing form."));
        return;
    }
    trace2(source, QStringLiteral("UnloadMode: ") + QString::number(unloadMode));
}

void frmDummy::unloading() {
    trace2(QStringLiteral("frmDummy.Form_Unload"), QStringLiteral("Resetting wndproc handle to the original one"));
    if (win::IsWindow(m_hWnd)) win::SetWindowProc(m_hWnd, m_originalProc);
}

}  // namespace modWordEditWindowHook
