#pragma once
// modProcessUtils: starts a program from its command line, optionally with its first
// window hidden; a failure raises -1 "Error <code> returned from CreateProcess". The
// caller owns the handles that come back and does not wait here.
#include "platform/win/Processes.h"

#include <QString>

namespace modProcessUtils {

void LaunchProcess(const QString& commandLine, win::STARTUPINFO& startup, win::PROCESS_INFORMATION& info,
                   bool inheritHandles, const QString& currentDirectory, bool hideWindow, win::DWORD creationFlags);

}  // namespace modProcessUtils
