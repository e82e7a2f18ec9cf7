/*
 * Launches the reporter by command line from the module folder, quietly doing nothing when the
 * marker file is absent or the process cannot start.
 */
#include "ErrorReporter.h"

#include "platform/win/KernelObjects.h"
#include "platform/win/ModuleFolder.h"
#include "platform/win/Processes.h"

#include <QFileInfo>

namespace word {

void StartErrorReporter(win::DWORD processId) {
    const QString modules = win::moduleFolder();
    if (!QFileInfo::exists(modules + QStringLiteral("/DW20.txt"))) return;
    win::STARTUPINFO startup;
    win::PROCESS_INFORMATION info;
    if (!win::CreateProcessWithArguments({modules + QStringLiteral("/QNMTDW20"), QStringLiteral("-x"), QStringLiteral("-s"),
                                          QString::number(processId)},
                                         0, QString(), startup, info))
        return;
    // Closing both handles only drops our references; the started process runs on.
    win::CloseHandle(info.hThread);
    win::CloseHandle(info.hProcess);
}

}  // namespace word
