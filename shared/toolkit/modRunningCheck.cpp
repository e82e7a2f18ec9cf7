#include "modRunningCheck.h"

#include "QuillonUtils.h"
#include "modSyncShell.h"
#include "platform/win/Files.h"
#include "platform/win/KernelObjects.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace modRunningCheck {

bool FileInUse(const QString& path) {
    trace::Procedure proc(QStringLiteral("modRunningCheck.FileInUse"));
    return proc.ignoring([&] {
        const win::HANDLE file = win::CreateFile(path, win::GENERIC_WRITE, 0, win::OPEN_EXISTING);
        if (file == win::INVALID_HANDLE_VALUE) return win::GetLastError() == win::error::SHARING_VIOLATION;
        win::CloseHandle(file);
        return false;
    });
}

bool bfnQuillonRunning(const QString& folder) {
    trace::Procedure proc(QStringLiteral("modRunningCheck.bfnQuillonRunning"));
    // Each step runs on when the one before it failed.
    const bool processesRunning = proc.ignoring([] { return QuillonUtils::QuillonProcessesRunning() != 0; });
    if (processesRunning) {
        proc.ignoring([&] { modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Processes are running.")); });
        return true;
    }
    const QString templateFile = folder + QStringLiteral("/NorvaneQuillon8.dot");
    if (!FileInUse(templateFile)) return false;
    proc.ignoring([&] {
        const QString helper = modAppTrace::ProgramFile(folder, QStringLiteral("NvUninstall"));
        modSyncShell::SyncShell(QLatin1Char('"') + helper + QStringLiteral("\" GLOBALLOG=") +
                                    trace::current().appTrace().detailLogPath,
                                0, false, false);
    });
    if (!FileInUse(templateFile)) return false;
    proc.ignoring([&] { modAppTrace::GlobalTrace(proc.source(), QStringLiteral("NorvaneQuillon8.dot in use.")); });
    return true;
}

}  // namespace modRunningCheck
