#include "HelperPrograms.h"

#include "platform/runtime/Error.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/session/SessionOperations.h"

namespace editor {

namespace {
// Raises "File not found" when the program cannot be started.
void startHelperProgram(const QString& folder, const QString& program, const QStringList& arguments,
                        win::WORD showWindow, win::DWORD flags = 0) {
    const QString file = modAppTrace::ProgramFile(folder, program);
    win::STARTUPINFO startup;
    startup.dwFlags = win::STARTF_USESHOWWINDOW;
    startup.wShowWindow = showWindow;
    win::PROCESS_INFORMATION started;
    if (!win::CreateProcessWithArguments(QStringList{file} + arguments, win::NORMAL_PRIORITY_CLASS | flags, {}, startup, started))
        rt::raise(53, QStringLiteral("File not found: ") + file);
    win::CloseHandle(started.hThread);
    win::CloseHandle(started.hProcess);
}
}  // namespace

void SupplyHelperPrograms(QNMTState::SessionOperations& operations) {
    operations.StartReleaseDownloader = [](const QStringList& arguments) {
        try {
            startHelperProgram(modAppTrace::ModulePath(), QStringLiteral("NorvaneDownloader"), arguments, win::SW_SHOWMINIMIZED);
        } catch (const rt::Error& error) {
            modAppTrace::GlobalErrorsLog(QStringLiteral("clsStateMain.KickOffNewReleaseDownload"),
                                         error.description() + QStringLiteral(": the release is not downloaded."), 2);
        }
    };
    // The logger records the session's state: with the session gone it has nothing to record.
    operations.StartSystemStateLogger = [](const QStringList& arguments) {
        startHelperProgram(modAppTrace::ModulePath(), QStringLiteral("SysSnapshot"), arguments, win::SW_HIDE,
                           win::ENDS_WITH_STARTER);
    };
}

}  // namespace editor
