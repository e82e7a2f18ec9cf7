#pragma once
// modSyncShell: starts another program from a command line and, in the synchronous forms,
// waits until it is ready for input or has ended. The command line is split into an
// argument list and run directly, never through a shell; "ready for input" is the
// readiness report of the platform's process start (a program whose event loop has gone
// idle), so a program without an event loop never becomes ready.
//
// A wait without limit stays without limit in a tool waiting for its own child. A process
// whose thread others depend on (the editor) bounds such waits at start-up with
// BoundWaitsWithoutLimit; its bounded waits keep handling the thread's events meanwhile.
#include "platform/win/Types.h"

#include <QString>
#include <optional>

namespace modSyncShell {

// The new process's handle, or 0 when it could not be created; the caller closes it.
win::HANDLE StartProcess(const QString& commandLine, bool hide, std::optional<qint32> priorityLevel = std::nullopt);

// True when the program became ready for input (waitForInputIdle) or ended (without it)
// within the time; milliseconds below 1 wait without limit.
bool SyncShell(const QString& commandLine, qint32 milliseconds, bool waitForInputIdle, bool hide,
               std::optional<qint32> priorityLevel = std::nullopt);

// As SyncShell without a priority; also reads the exit code (259 while the program still
// runs) and is true only when the wait ended normally and the code is 0.
bool SyncShellEx(const QString& commandLine, qint32& exitCode, qint32 milliseconds, bool waitForInputIdle,
                 bool hide);

// Makes every later wait without limit in this process end after milliseconds, and lets
// the calling thread's event loop run while such a wait lasts; below 1 lifts the bound.
void BoundWaitsWithoutLimit(qint32 milliseconds);

}  // namespace modSyncShell
