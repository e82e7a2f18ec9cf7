// The support data the user's session feeds: the mouse hook that records clicks into the
// productivity log of the dictation being edited, and the problem-report form.
#include "state/core/clsStateMain.h"

#include "native/apihookhost/clsMouseHook.h"
#include "shared/clientutil/frmProblemReport.h"
#include "shared/trace/Procedure.h"

namespace QNMTState {

// Installed at every hand-over to the editor, whatever the mouse-click option says, and with
// its own logging off whatever LogHooks says: that option is the keyboard hook's.
void clsStateMain::SetupMouseHook() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.SetupMouseHook"));
    proc.logged([&] {
        m_objMouseHook.reset();
        auto hook = std::make_unique<clsMouseHook>();
        bool bLogging = false;  // taken by reference, as the library's switches are
        proc.step();
        hook->SetHook(bLogging);
        m_objMouseHook = std::move(hook);
    });
}

void clsStateMain::ResetProductivityLog() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ResetProductivityLog"));
    proc.logged([&] {
        if (m_objMouseHook) m_objMouseHook->ResetLogFile();
    });
}

// Modeless and without an owner: the editor brings it forward by its handle.
void clsStateMain::ShowProblemReportForm(qint32& hWnd) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShowProblemReportForm"));
    proc.inner([&] {
        if (!m_frmProblemReport || !m_frmProblemReport->isLoaded()) {
            trace::ContextScope scope(*m_context);
            m_frmProblemReport = std::make_unique<frmProblemReport>(*m_context);
        }
        proc.step();
        m_frmProblemReport->show();
        hWnd = qint32(m_frmProblemReport->winId());
    });
}

}  // namespace QNMTState
