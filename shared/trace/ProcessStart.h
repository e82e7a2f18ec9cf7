#pragma once
// Starting other programs: one implementation for the tracing module and the helper
// modules of the small programs; each names its own module in its trace and error lines.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace trace::processes {

// The handle of the new process, or 0 when it could not be created (traced with the
// system error and the command line). The caller owns the handle. A thread priority
// starts the process suspended, sets the level and resumes it.
quintptr startProcess(const QString& module, const QString& commandLine, bool hide,
                      std::optional<qint32> threadPriority = std::nullopt);

// Starts and waits until the program is ready for input (waitForInputIdle) or has ended;
// milliseconds below 1 wait without limit. True when the wait ended that way in time.
bool syncShell(const QString& module, const QString& commandLine, qint32 milliseconds, bool waitForInputIdle,
               bool hide, std::optional<qint32> threadPriority = std::nullopt);

}  // namespace trace::processes

namespace modAppTrace {
quintptr StartProcess(const QString& commandLine, bool hide, std::optional<qint32> threadPriority = std::nullopt);
bool SyncShell(const QString& commandLine, qint32 milliseconds, bool waitForInputIdle, bool hide,
               std::optional<qint32> threadPriority = std::nullopt);
}  // namespace modAppTrace
