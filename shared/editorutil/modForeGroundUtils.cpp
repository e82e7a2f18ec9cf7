#include "modForeGroundUtils.h"

#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace modForeGroundUtils {

QString sfnWindowText(win::HWND window) {
    Procedure proc(QStringLiteral("modForeGroundUtils.sfnWindowText"));
    return proc.logged([&] {
        proc.step();
        const QString caption = win::GetWindowText(window, 80);
        return caption.isEmpty() ? QStringLiteral("***NONE") : caption;
    });
}

// Input queues are not attached here: the window stand-in lets any thread of the
// process set the foreground, so the calls are made directly.
bool ForceForegroundWindow(win::HWND window, bool show) {
    Procedure proc(QStringLiteral("modForeGroundUtils.ForceForegroundWindow"));
    auto note = [&](const QString& text) { modAppTrace::GlobalErrorsLog(proc.source(), text, 2, true, true); };
    return proc.logged([&] {
        proc.step();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub.  Window to put on top: ") + sfnWindowText(window));
        const win::HWND foreground = win::GetForegroundWindow();
        if (foreground == window) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Window is already on top.  Exiting sub."));
            return true;
        }
        proc.step();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Current foreground window: ") + sfnWindowText(foreground));
        const win::DWORD first = win::GetWindowThreadProcessId(foreground, nullptr);
        const win::DWORD second = win::GetWindowThreadProcessId(window, nullptr);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Thread1: ") + QString::number(first) +
                                                    QStringLiteral(". Thread2: ") + QString::number(second));
        const bool done = win::SetForegroundWindow(window);
        if (!done)
            note(QStringLiteral("Error ") + QString::number(win::GetLastError()) +
                 (first == second ? QStringLiteral(" from SetForegroundWindow after no AttachThreadInput")
                                  : QStringLiteral(" from SetForegroundWindow after AttachThreadInput")));
        proc.step();
        if (show) {
            if (win::IsIconic(window)) {
                win::ShowWindow(window, win::SW_RESTORE);
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Showing iconic window"));
            } else {
                win::ShowWindow(window, win::SW_SHOW);
            }
        }
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Returning ") +
                                                    (done ? QStringLiteral("True") : QStringLiteral("False")) +
                                                    QStringLiteral(".  On exit, ForeGroundWindow = ") +
                                                    sfnWindowText(win::GetForegroundWindow()));
        return done;
    });
}

}  // namespace modForeGroundUtils
