#include "modProcessUtils.h"

#include "shared/trace/Procedure.h"

namespace modProcessUtils {

void LaunchProcess(const QString& commandLine, win::STARTUPINFO& startup, win::PROCESS_INFORMATION& info,
                   bool inheritHandles, const QString& currentDirectory, bool hideWindow, win::DWORD creationFlags) {
    trace::Procedure proc(QStringLiteral("modProcessUtils.LaunchProcess"));
    proc.inner([&] {
        proc.step();
        if (hideWindow) {
            startup.cb = sizeof(win::STARTUPINFO);
            startup.dwFlags |= win::STARTF_USESHOWWINDOW;
            startup.wShowWindow = win::SW_HIDE;
        }
        proc.step();
        if (!win::CreateProcess(QString(), commandLine, inheritHandles, creationFlags, currentDirectory, startup, info))
            rt::raise(-1, QStringLiteral("Error ") + QString::number(win::GetLastError()) +
                              QStringLiteral(" returned from CreateProcess"));
    });
}

}  // namespace modProcessUtils
