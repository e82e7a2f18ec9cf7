/*
 * Unloads and deletes the browser window when its timer fires, and keeps its own window alive by
 * minimising it when the user tries to close it.
 */
#include "templates/browser/frmDummy.h"

#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "templates/browser/BrowserProgram.h"
#include "templates/browser/frmBrowser.h"

namespace templates {

frmDummy::frmDummy() : Timer1([this] { Timer1_Timer(); }) {
    setWindowTitle(QStringLiteral("Quillon MT - Message Handler"));
    Timer1.SetInterval(500);
    Timer1.SetEnabled(false);
    connect(this, &forms::Form::QueryUnload, this, &frmDummy::Form_QueryUnload);
}

void frmDummy::Timer1_Timer() {
    trace::Procedure proc(browserContext(), QStringLiteral("frmDummy.Timer1_Timer"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Getting rid of frmBrowser"));
        Timer1.SetEnabled(false);
        proc.step();
        BrowserProgram& program = browserProgram();
        if (frmBrowser* window = program.browser) {
            // Cleared before the unload, so code that runs during it already finds no current
            // browser window.
            program.browser = nullptr;
            window->Unload();
            // Deletion waits for the event loop, so handlers of the window still on the stack can
            // return first.
            window->deleteLater();
        }
    });
}

void frmDummy::Form_QueryUnload(bool& cancel, qint32 unloadMode) {
    trace::Procedure proc(browserContext(), QStringLiteral("frmDummy.Form_QueryUnload"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("UnloadMode: ") + QString::number(unloadMode));
        // Closing from the control menu is cancelled; other unload modes go through.
        if (unloadMode == forms::FormControlMenu) {
            cancel = true;
            showMinimized();
        }
    });
}

}  // namespace templates
