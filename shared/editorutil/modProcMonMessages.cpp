#include "modProcMonMessages.h"

#include "platform/win/Processes.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace modProcMonMessages {

win::HWND ProcMonHwnd() {
    trace::Procedure proc(QStringLiteral("modProcMonMessages.ProcMonHwnd"));
    return proc.logged([&] {
        proc.step();
        const QString caption = QLatin1String(kMonitorCaption);
        win::HWND window = win::FindWindow(QLatin1String(kMonitorClass), caption);
        if (!win::IsWindow(window)) window = win::FindWindow(QLatin1String(kMonitorDevClass), caption);
        proc.step();
        if (win::IsWindow(window)) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Posting message to ") + QString::number(window, 16).toUpper());
            return window;
        }
        modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to find QNMT Process Monitor window"), 2, true,
                                     true);
        return win::HWND(0);
    });
}

void PostMessageToMonitor(qint32 message) {
    trace::Procedure proc(QStringLiteral("modProcMonMessages.PostMessageToMonitor"));
    proc.logged([&] {
        proc.step();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Posting message ") + QString::number(message));
        const win::HWND monitor = ProcMonHwnd();
        if (monitor) win::PostMessage(monitor, win::UINT(message), win::WPARAM(win::GetCurrentProcessId()), 0);
    });
}

}  // namespace modProcMonMessages
