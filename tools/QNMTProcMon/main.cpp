// QNMTProcMon: the process monitor. The editor starts it hidden with Logroot=<log root> and
// ShutDownEventName=<event>; the session's vital processes register with its window
// "QNMTProcMon" (class "QNMTProcMonWindow"), and after 1036 it waits on them.
#include "platform/forms/WindowPlacement.h"
#include "platform/keyboard/WindowSystemFocus.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "requestserver/host/frmCrashMessage.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/HeadlessStart.h"
#include "shared/toolkit/KnownKeys.h"
#include "shared/toolkit/WritableFolders.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "components/NorvaneDbg/clsDebug.h"
#include "tools/QNMTProcMon/CrashDumps.h"
#include "tools/QNMTProcMon/HangWatch.h"
#include "tools/QNMTProcMon/Registration.h"
#include "tools/QNMTProcMon/WaitLoop.h"

#include <QApplication>
#include <QFileInfo>
#include <memory>

int main(int argc, char** argv) {
    const QString usage = QStringLiteral("QNMTProcMon [Logroot=<log root>] [ShutDownEventName=<event>] [PID=<process id>]");
    if (modParseUtils::UsageRequested(argc, argv, usage)) return 0;
    // A start with keys the editor never passes would watch nothing until killed.
    const QString commandLine = modParseUtils::sfnCommandLineText(argc, argv);
    if (toolkit::refusedCommandLine(QStringLiteral("QNMTProcMon"), commandLine,
                                    {QStringLiteral("LOGROOT"), QStringLiteral("SHUTDOWNEVENTNAME"), QStringLiteral("PID")}, usage))
        return toolkit::kUsageErrorCode;
    bool badId = false;
    modParseUtils::ParseCommandLine(commandLine, [&](const QString& name, const QString& value) {
        bool number = false;
        if (name.toUpper() == QLatin1String("PID") && (value.toInt(&number) <= 0 || !number)) badId = true;
    });
    if (badId) {
        toolkit::tellFailure(QStringLiteral("QNMTProcMon"), QStringLiteral("PID= must name the process to watch by its id. usage: ") + usage);
        return toolkit::kUsageErrorCode;
    }
    // It watches an editor's session, which has a display, and shows its crash message there.
    toolkit::chooseOffscreenWithoutDisplay();
    if (!toolkit::windowCanShow(QStringLiteral("QNMTProcMon"))) return toolkit::kNoWindowCode;
    if (!toolkit::applicationFolderWritable(QStringLiteral("QNMTProcMon"))) return toolkit::kJobFailedCode;
    QApplication app(argc, argv);
    forms::installWindowPlacement();
    // Its boxes come by themselves, over a session whose editor may just have gone.
    forms::modalWindowsHoldTheKeyboard();
    trace::Context component(QStringLiteral("QNMTProcMonV10"), QStringLiteral("QNMTProcMon"));
    trace::ContextScope scope(component);
    using namespace modProcMonWndProc;
    InstallWaitLoop();
    // Only the user's own processes may register; the platform refuses others, and we say so.
    win::setRefusedPeerHandler(LogRefusedSender);
    std::unique_ptr<ReqServer::frmCrashMessage> crashMessage;
    dumpState().showCrashMessage = [&crashMessage](bool bWordCrash) {
        crashMessage = std::make_unique<ReqServer::frmCrashMessage>();
        crashMessage->ShowMessage(bWordCrash);
    };
    waitState().hideCrashMessage = [&crashMessage] { crashMessage.reset(); };
    // The senders find the monitor by this caption: a renamed program file is not found.
    const QString caption = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const win::HWND window = win::CreateWindowEx(0, QStringLiteral("QNMTProcMonWindow"), caption, 0, {}, 0,
                                                 [](win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
                                                     if (m == win::WM_DESTROY) QCoreApplication::quit();
                                                     return win::DefWindowProc(w, m, wp, lp);
                                                 });
    trace::Procedure proc(QStringLiteral("frmProcMon.Form_Load"));
    const bool loaded = proc.logged([&] {
        modAppTrace::AppPath();
        Init();
        modParseUtils::ParseCommandLine(argc, argv, AssignCommandlineParm);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Caption = ") + caption);
        InitWatchArray();
        return SetWndProc(window);
    });
    if (!loaded) {
        toolkit::tellFailure(QStringLiteral("QNMTProcMon"), QStringLiteral("its start failed; the error is in its error log"));
        return toolkit::kJobFailedCode;
    }
    // The hang dump goes through the debug library's outside debugger.
    NorvaneDbg::RegisterClass();
    HangWatch hangWatch(modAppTrace::AppPath(), DumpHungEditor);
    watchState().watchEditor = [&hangWatch] {
        hangWatch.watch(qint32(win::GetProcessId(watchState().m_hWaitHandles.value(kEditorSlot))));
        WatchEditor();
    };
    return app.exec();
}
