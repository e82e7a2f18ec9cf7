/*
 * Starts the ADPlus script as a process of its own and polls it until it ends or the time limit
 * passes; also writes the text files that go with such a run. Run reports failure through its
 * result and the errors log, while WriteLines raises an error, so a caller has to be ready for
 * both.
 */
#include "AdplusRun.h"

#include "platform/runtime/BoundedWait.h"
#include "platform/runtime/Error.h"
#include "platform/win/KernelObjects.h"
#include "platform/win/PrivateFiles.h"
#include "shared/toolkit/modSyncShell.h"
#include "shared/trace/modAppTrace.h"

namespace AdplusRun {

bool Run(const QString& folder, const QString& arguments, const QString& source) {
    const QString commandLine = QLatin1Char('"') + folder + QStringLiteral("/Adplus.vbs\" ") + arguments;
    modAppTrace::GlobalTrace(source, QStringLiteral("Commandline: ") + commandLine);
    const win::HANDLE process = modSyncShell::StartProcess(commandLine, true);
    if (!process) {
        modAppTrace::GlobalErrorsLog(source, QStringLiteral("Unable to start: ") + commandLine);
        return false;
    }
    constexpr win::DWORD kSliceMs = 200;
    const bool ended = rt::waitWithin(kWaitLimitMs, [process] { return win::WaitForSingleObject(process, kSliceMs) != win::WAIT_TIMEOUT; });
    // Closing the handle does not end the process: after a time-out the script may still be
    // running.
    win::CloseHandle(process);
    if (!ended)
        modAppTrace::GlobalErrorsLog(source, QStringLiteral("Timed out after ") + QString::number(kWaitLimitMs / 1000) +
                                                 QStringLiteral(" seconds waiting for: ") + commandLine);
    return ended;
}

void WriteLines(const QString& path, const QStringList& lines) {
    QByteArray content;
    for (const QString& line : lines) content += line.toUtf8() + "\r\n";
    if (!win::replaceFileAtomically(path, content))
        rt::raise(rt::err::PathFileAccessError, QStringLiteral("Unable to write ") + path);
}

}  // namespace AdplusRun
