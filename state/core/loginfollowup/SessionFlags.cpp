// Small members of the session's interface: the work-queue mode (the settings store's) and
// the one every source-control request carries, the training mode, the two one-shot test
// timers, the process handles and the end of a login the user or the start-up gave up.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"
#include "state/core/windows/frmAbout.h"

#include "platform/win/Timers.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "platform/runtime/Convert.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "state/profiledialog/frmOptionsDialog.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

// Until the settings exist and their roaming options are initialized the answer is Normal, so
// callers need no check of their own.
WorkQueueModeType clsStateMain::WorkQueueMode() const {
    return m_objOptions && m_objOptions->RoamingOptionsInitialized() ? m_objOptions->WorkQueueMode() : WorkQueueModeType::Normal;
}

// A mode set before the roaming options are initialized is dropped, not kept for later;
// WorkQueueMode goes on giving Normal.
void clsStateMain::SetWorkQueueMode(WorkQueueModeType eMode) {
    if (m_objOptions && m_objOptions->RoamingOptionsInitialized()) m_objOptions->setWorkQueueMode(eMode);
}

// Source-control requests carry a mode from 0 to 4. Anything outside, such as -1 or 5, is sent as
// 0.
qint32 clsStateMain::SourceControlWorkQueueMode() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.SourceControlWorkQueueMode"));
    return proc.logged([&] {
        const qint32 mode = qint32(WorkQueueMode());
        return mode >= 0 && mode <= 4 ? mode : 0;
    });
}

bool clsStateMain::TrainingMode() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.TrainingMode"));
    return proc.topLevel([&] { return m_objOptions ? m_objOptions->TrainingMode() : false; });
}

void clsStateMain::SetTrainingMode(bool bValue) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.TrainingMode"));
    proc.topLevel([&] {
        if (m_objOptions) m_objOptions->setTrainingMode(bValue);
    });
}

// Only the two test timers have an event; for another type nothing is fired.
void clsStateMain::Fire_QNCTimerEvent(QNC_TIMER_TYPES eType) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.Fire_QNCTimerEvent"));
    proc.topLevel([&] {
        if (eType == QNC_TIMER_TYPES::TMR_UPLOAD_EDITNEXT_TEST) UploadEditNextTest.fire();
        if (eType == QNC_TIMER_TYPES::TMR_SAVE_STRESS_TEST) SaveStressTest.fire();
    });
}

// Each arming gives one event, lMilliseconds after the call.
void clsStateMain::SetQNCTimer(QNC_TIMER_TYPES eType, qint32 lMilliseconds) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.SetQNCTimer"));
    proc.topLevel([&] {
        m_bTimersFormLoaded = true;
        const qint32 index = qint32(eType);
        // The type is used as an index into m_lQNCTimers, so one without a slot arms nothing.
        if (index < 0 || index >= qint32(m_lQNCTimers.size())) return;
        // Arming a type again replaces its pending timer. Armed for 500 and straight afterwards
        // for 200 milliseconds, it gives one event, about 200 after the second call.
        if (m_lQNCTimers[std::size_t(index)]) win::KillTimer(0, m_lQNCTimers[std::size_t(index)]);
        m_lQNCTimers[std::size_t(index)] =
            win::SetTimer(0, 0, win::UINT(qMax(lMilliseconds, 0)), [this, eType, index](win::HWND, win::UINT, win::ULONG_PTR id, win::DWORD) {
                // A Windows timer repeats until it is killed, so this makes it fire once. The slot
                // is cleared before the event, so that a listener can arm the same type again
                // without the new id being wiped. The callback holds this object's pointer, so the
                // object has to outlive a pending timer.
                win::KillTimer(0, id);
                m_lQNCTimers[std::size_t(index)] = 0;
                Fire_QNCTimerEvent(eType);
            });
    });
}

// The pseudo handles of the calling process and thread, as the system gives them.
qint32 clsStateMain::ProcessHandle() const { return -1; }
qint32 clsStateMain::ThreadHandle() const { return -2; }

// Gives 0 when the normal queue has no request server, as DBRThreadHandle does.
qint32 clsStateMain::DBRProcessHandle() const {
    const auto* server = Server(DBRQUEUE::qNormal);
    return server ? server->ProcessHandle() : 0;
}

qint32 clsStateMain::DBRThreadHandle() const {
    const auto* server = Server(DBRQUEUE::qNormal);
    return server ? server->ThreadHandle() : 0;
}

// Builds a new dialog on each call and returns its window handle, or 0 when nothing was shown.
qint32 clsStateMain::ShowOptionsDialog() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShowOptionsDialog"));
    qint32 hWnd = 0;
    proc.topLevel([&] {
        if (m_frmOptionsDialog) {
            // An error while unloading the old dialog is ignored, so that it cannot keep the new
            // one from opening.
            proc.ignoring([&] { m_frmOptionsDialog->Unload(); });
            m_frmOptionsDialog.reset();
        }
        proc.step();
        m_frmOptionsDialog = std::make_unique<frmOptionsDialog>(*this);
        m_frmOptionsDialog->show();
        hWnd = qint32(m_frmOptionsDialog->winId());
        // Empty privileges are passed as "0", so that the conversion to a number has something to
        // read.
        if (m_objOptions) m_frmOptionsDialog->Init(*m_objOptions, rt::CLng(LoginPrivileges().isEmpty() ? QStringLiteral("0") : LoginPrivileges()));
    });
    return hWnd;
}

// A form that is still loaded is reused and brought to the front. After an error before the last
// step hWnd keeps the caller's value.
void clsStateMain::ShowAboutForm(qint32& hWnd) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ShowAboutForm"));
    try {
        if (!m_frmAbout || !m_frmAbout->isLoaded()) {
            trace::ContextScope scope(*m_context);
            m_frmAbout = std::make_unique<frmAbout>(modAppTrace::Version());
        }
        m_bAboutFormShown = true;
        proc.step();
        m_frmAbout->lblVersion.setText(QStringLiteral("Kestrel | Norvane Quillon MT Version ") + modAppTrace::Version());
        m_frmAbout->show();
        m_frmAbout->raise();
        hWnd = qint32(m_frmAbout->winId());
    } catch (const rt::Error& error) {
        // Error 401 goes to the handler for modal windows with the form's name; other errors get
        // the general error box.
        if (error.number() == 401) {
            ModWindowUtils::HandleModalWindowError(QStringLiteral("Quillon About Form"));
            return;
        }
        QString text = proc.topLevelText(error);
        modAppTrace::ErrMsgBox(text);
    }
}

// Message boxes are suppressed before the listeners run, and m_bLoginCanceled is set after them,
// so a listener that reads the flag does not yet see this cancellation.
void clsStateMain::Fire_LoginCanceled() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.Fire_LoginCanceled"));
    proc.topLevel([&] {
        modAppTrace::SuppressMessageBoxes(true);
        trace2(proc.source(), QStringLiteral("Raising event"));
        LoginCanceled.fire();
        m_bLoginCanceled = true;
    });
}

}  // namespace QNMTState
