/*
 * Turns the NAME=value pairs of the recovery program's command line into trace state, and hooks
 * one window so that its closing is traced and reported. APPPATH stores the application folder and
 * LOGROOT builds the log paths from it at once, so the order of the pairs matters. SetWndProc
 * fills a single static hook, which NewWindowProc reads for each message until WM_CLOSE takes the
 * hook out again.
 */
#include "modCrashRecovery.h"

#include "platform/win/PrivateFiles.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QSet>

namespace modCrashRecovery {

using trace::Procedure;

namespace {
// The program's one hooked window, with the component that hooked it: the procedure runs
// in that component.
struct Hook {
    trace::Context* component = nullptr;
    win::WNDPROC previous;
    std::function<void()> closed;
};
Hook& hook() {
    static Hook theHook;
    return theHook;
}
}  // namespace

// Names match in any case. An APPPATH that follows LOGROOT does not move the log paths already
// built.
void AssignCommandlineParm(const QString& name, const QString& value) {
    Procedure proc(QStringLiteral("modCrashRecovery.AssignCommandlineParm"));
    proc.logged([&] {
        const QString key = name.toUpper();
        if (key == QStringLiteral("APPPATH"))
            trace::current().appTrace().appPath = value.trimmed();
        else if (key == QStringLiteral("LOGROOT"))
            InitInformationalLogs(value.trimmed());
        // RESTART is accepted and changes nothing; other keys are ignored.
    });
}

// A blank value counts as missing: "APPPATH= LOGROOT=x RESTART=True" leaves APPPATH out of the set
// and gives false. Unknown names and the order of the pairs make no difference.
bool CallersArgumentsGiven(const QString& commandLine) {
    QSet<QString> given;
    modParseUtils::ParseCommandLine(commandLine, [&](const QString& name, const QString& value) {
        if (!value.trimmed().isEmpty()) given << name.toUpper();
    });
    return given.contains(QStringLiteral("APPPATH")) && given.contains(QStringLiteral("LOGROOT")) &&
           given.contains(QStringLiteral("RESTART"));
}

void InitInformationalLogs(const QString& logRoot) {
    Procedure proc(QStringLiteral("modCrashRecovery.InitInformationalLogs"));
    proc.logged([&] {
        auto& state = trace::current().appTrace();
        // Without APPPATH first the default application folder holds the logs.
        state.logFolder = modAppTrace::AppPath() + QStringLiteral("/Logs");
        win::makePrivateFolder(state.logFolder);
        // A root of Mar07_1405 gives Mar07_1405.log and Mar07_1405Summary.log in the same folder.
        state.detailLogPath = state.logFolder + QLatin1Char('/') + logRoot + QStringLiteral(".log");
        state.summaryLogPath = state.logFolder + QLatin1Char('/') + logRoot + QStringLiteral("Summary.log");
        state.traceLevel = 3;
    });
}

void SetWndProc(win::HWND window, std::function<void()> closed) {
    hook().component = &trace::current();
    hook().closed = std::move(closed);
    hook().previous = win::SetWindowProc(window, modWndProc::NewWindowProc);
}

}  // namespace modCrashRecovery

namespace modWndProc {

win::LRESULT NewWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    auto& hook = modCrashRecovery::hook();
    // A message can arrive while another component is current; the scope makes the hooking
    // component's trace state the one in use.
    trace::ContextScope scope(hook.component ? *hook.component : trace::current());
    if (message != win::WM_CLOSE) return win::CallWindowProc(hook.previous, window, message, wParam, lParam);
    const win::WNDPROC previous = hook.previous;
    // Unhooked before the message is handed on, so messages sent during the closing go straight to
    // the kept procedure.
    win::SetWindowProc(window, previous);
    modAppTrace::GlobalTrace(QStringLiteral("modWndProc.NewWindowProc"), QStringLiteral("Closing window"));
    const win::LRESULT result = win::CallWindowProc(previous, window, message, wParam, lParam);
    if (hook.closed) hook.closed();
    return result;
}

}  // namespace modWndProc
