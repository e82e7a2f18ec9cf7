// The process monitor's start, the debugger attachment after login and the forced-crash
// test switch.
#include "frmContainer.h"

#include "editor/session/EditorContext.h"
#include "platform/win/IniFiles.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "clientlib/ClientParts.h"
#include "shared/editorutil/modProcMonMessages.h"
#include "shared/editorutil/modProcessUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"
#include "components/NorvaneDbg/clsDebug.h"

using trace::Procedure;

namespace editor {

void frmContainer::StartProcMon() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.StartProcMon"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        CheckProcMonStatus();
        proc.step();
        const QString commandLine = QLatin1Char('"') +
                                    modAppTrace::ProgramFile(modAppTrace::ModulePath(), QStringLiteral("QNMTProcMon")) +
                                    QStringLiteral("\" Logroot=") + m_sLogRoot +
                                    QStringLiteral(" ShutDownEventName=QNMTProcMonShutDown");
        win::STARTUPINFO startup;
        win::PROCESS_INFORMATION started;
        modProcessUtils::LaunchProcess(commandLine, startup, started, false, {}, true, 0);
        if (started.hThread) win::CloseHandle(started.hThread);
        proc.step();
        const win::HANDLE process = win::OpenProcess(win::SYNCHRONIZE, false, started.dwProcessId);
        if (!process) {
            if (started.hProcess) win::CloseHandle(started.hProcess);
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Couldn't open process handle."));
            return;
        }
        // The readiness is reported to the handle the start gave.
        if (win::WaitForInputIdle(started.hProcess, 5000) != 0)
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Wait for input idle timed out"), 2, true, true);
        else
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Wait for input idle succeeded"));
        win::CloseHandle(process);
        win::CloseHandle(started.hProcess);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Sending PM_QUILLONMT"));
        modProcMonMessages::PostMessageToMonitor(modProcMonMessages::PM_QUILLONMT);
        modAppTrace::SendLoggerProcMonMessage();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("After sending PM_QUILLONMT"));
    });
}

void frmContainer::CheckDebuggerOptions() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.CheckDebuggerOptions"));
    proc.logged([&] {
        qint16 count = 0;
        for (const char* name : {"Winword", "QuillonMT", "QNMTStateExe", "RequestBroker1", "RequestBroker2",
                                 "RequestBroker3", "QNMTTemplate"})
            AttachToProcessIfNecessary(QLatin1String(name), count);
        modAppTrace::GlobalTrace(proc.source(), QString::number(count) + QStringLiteral(" processes attached."));
        proc.step();
        win::WritePrivateProfileString(QStringLiteral("DebugInfo"), QStringLiteral("NumAttachedDebuggers"),
                                       QString::number(count), modAppTrace::AppPath() + QStringLiteral("/DebugInfo.ini"));
    });
}

void frmContainer::AttachToProcessIfNecessary(const QString& sProcessName, qint16& nCount) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.AttachToProcessIfNecessary"));
    proc.logged([&] {
        const QString option = AttachDebuggerString(sProcessName);
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("AttachDebugger string for ") + sProcessName + QStringLiteral(": ") + option);
        // Only an upper-case "Y" asks for attachment.
        if (!option.startsWith(QLatin1Char('Y'))) return;
        NorvaneDbg::clsDebug debug;
        debug.Init(QStringLiteral("QuillonMT"));
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Calling AttachDebugger"));
        proc.step();
        debug.AttachDebugger(option, sProcessName);
        ++nCount;
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("Attached to ") + sProcessName + QStringLiteral(". AttachString: ") + option);
    });
}

QString frmContainer::AttachDebuggerString(const QString& sProcessName) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.AttachDebuggerString"));
    return proc.inner([&]() -> QString {
        proc.step();
        // Without the user's profile no option asks for anything.
        QNMTState::clsSettings* settings = m_objQuillonState ? m_objQuillonState->Settings() : nullptr;
        if (!settings) return {};
        if (sProcessName == QLatin1String("Winword")) return settings->AttachToWord();
        if (sProcessName == QLatin1String("QuillonMT")) return settings->AttachToQuillon();
        if (sProcessName == QLatin1String("QNMTStateExe")) return settings->AttachToQNMTState();
        if (sProcessName == QLatin1String("RequestBroker1")) return settings->AttachToDBR1();
        if (sProcessName == QLatin1String("RequestBroker2")) return settings->AttachToDBR2();
        if (sProcessName == QLatin1String("RequestBroker3")) return settings->AttachToDBR3();
        if (sProcessName == QLatin1String("QNMTTemplate")) return settings->AttachToQNMTTemplate();
        return {};
    });
}

bool frmContainer::ForceCrash(const QString& sProcessName) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.ForceCrash"));
    return proc.logged([&] { return m_objCrashHandler ? m_objCrashHandler->ForceCrash(sProcessName) : false; });
}

}  // namespace editor
