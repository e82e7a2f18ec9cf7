/*
 * Ends the crashed editor and has it started again while a small window tells the progress, then
 * waits for that window to be closed. Form_Load does the work before the event loop runs; the
 * timer starts only afterwards and gives up at its second tick. The trace component holds a
 * progress callback into this window, so it must be cleared before the window goes.
 */
#include "frmQNMTRecovery.h"

#include "modCrashRecovery.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Components.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/toolkit/QuillonUtils.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QApplication>

using trace::Procedure;

frmQNMTRecovery::frmQNMTRecovery(trace::Context& component)
    : Label1(Add(QStringLiteral("Label"), QStringLiteral("Label1"))),
      Timer1([this] { Timer1_Timer(); }),
      m_component(component) {
    setObjectName(QStringLiteral("frmQNMTRecovery"));
    setWindowTitle(QLatin1String(kCaption));
    setClientSize(4800, 1500);
    Label1.setGeometry(240, 360, 4200, 400);
    // One minute a tick. With the count starting at 1, the first tick raises it to 2 and the
    // second finds it no longer below 2, which makes two minutes.
    Timer1.SetInterval(60000);
    trace::ContextScope scope(m_component);
    m_window = win::CreateWindowForObject(this, QStringLiteral("ThunderRT6FormDC"), 0);
}

frmQNMTRecovery::~frmQNMTRecovery() {
    Timer1.SetEnabled(false);
    trace::ContextScope scope(m_component);
    // The callback captures this window; left in place, it could be called after the window is
    // gone.
    m_component.appTrace().restartProgress = nullptr;
}

// Paints at once, because the load runs before the event loop and a queued repaint would come too
// late to show the step.
void frmQNMTRecovery::report(const QString& text) {
    Label1.setText(text);
    repaint();
}

void frmQNMTRecovery::Form_Load(const QString& commandLine) {
    Procedure proc(m_component, "frmQNMTRecovery.Form_Load");
    proc.logged([&] {
        m_checkCount = 1;
        modParseUtils::ParseCommandLine(commandLine, modCrashRecovery::AssignCommandlineParm);
        proc.step();
        show();
        ModWindowUtils::PutWindowOnTop(m_window);
        // The window gone, the program ends: nothing more is to be told.
        modCrashRecovery::SetWndProc(m_window, [this] {
            // Stopped before closing, so that no later tick brings up the failure box.
            Timer1.SetEnabled(false);
            close();
        });
        proc.step();
        // Set only for the length of the call below, which reports through it whether it is
        // shutting down or restarting.
        m_component.appTrace().restartProgress = [this](bool restarting) {
            report(restarting ? QStringLiteral("Restarting Quillon MT...") : QStringLiteral("Shutting down Quillon MT..."));
        };
        qint32 processId = 0;
        const bool restarted = modAppTrace::CallTerminateQuillon(processId, false, true, false);
        m_component.appTrace().restartProgress = nullptr;
        // The editor that runs on the folder is another installation's and was left running:
        // nothing is left to recover, and nobody will close this window.
        if (!restarted && QuillonUtils::QNMTAlreadyRunning()) {
            // Tells the caller to end with a failure instead of entering the event loop; the early
            // return also leaves the timer off.
            m_refused = true;
            report(QStringLiteral("Quillon MT is running: no restart."));
            close();
            return;
        }
        Timer1.SetEnabled(true);
    });
}

void frmQNMTRecovery::Timer1_Timer() {
    Procedure proc(m_component, "frmQNMTRecovery.Timer1_Timer");
    proc.logged([&] {
        // Off while the tick is handled, so that no further tick comes while the box is open; only
        // the waiting branch turns it on again.
        Timer1.SetEnabled(false);
        if (m_checkCount < 2) {
            Timer1.SetEnabled(true);
            ++m_checkCount;
            return;
        }
        proc.step();
        modAppTrace::MsgBox(QStringLiteral("Quillon MT was unable to recover from the crash.  Please restart your system "
                                           "and start Quillon MT manually"),
                            prompt::style::OKOnly | prompt::style::SystemModal, QStringLiteral("Quillon MT"), 3);
        // Posted rather than closed directly, so this handler returns before the window goes.
        win::PostMessage(m_window, win::WM_CLOSE, 0, 0);
    });
}
