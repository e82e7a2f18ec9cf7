#include "ErrorReporter.h"

#include "platform/win/KernelObjects.h"
#include "platform/win/Processes.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

namespace word {

void StartErrorReporter(win::DWORD processId) {
    const QString modules = modAppTrace::ModulePath();
    if (!QFileInfo::exists(modules + QStringLiteral("/DW20.txt"))) return;
    win::STARTUPINFO startup;
    win::PROCESS_INFORMATION info;
    if (!win::CreateProcessWithArguments({modAppTrace::ProgramFile(modules, QStringLiteral("QNMTDW20")), QStringLiteral("-x"),
                                          QStringLiteral("-s"), QString::number(processId)},
                                         0, QString(), startup, info))
        return;
    win::CloseHandle(info.hThread);
    win::CloseHandle(info.hProcess);
}

}  // namespace word
