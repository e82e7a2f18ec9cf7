#pragma once
// Runs the ADPlus script of a folder with its arguments, directly (no command interpreter),
// and waits for it a bounded time on the runtime's clock; a time-out is logged under the
// caller's source.
#include <QString>
#include <QStringList>

namespace AdplusRun {

inline constexpr qint32 kWaitLimitMs = 5 * 60 * 1000;

// False when the script could not be started or did not end in time (both logged).
bool Run(const QString& folder, const QString& arguments, const QString& source);
// Replaces the file with the lines, each ended by CR LF.
void WriteLines(const QString& path, const QStringList& lines);

}  // namespace AdplusRun
