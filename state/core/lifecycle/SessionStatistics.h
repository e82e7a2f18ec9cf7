#pragma once
// The session-statistics roll-over: a file of the logs folder larger than 50000 bytes is
// renamed to a numbered archive beside it ("SessionStats.tab" to SessionStatsBase<n>.log),
// the last number handed out kept in the application folder ("SessionStats.arc").
#include <QString>
#include <QtGlobal>

namespace QNMTState {

inline constexpr qint64 kArchiveThresholdBytes = 50000;

// Errors are ignored: the file then stays as it is.
void ArchiveLogFile(const QString& logsFolder, const QString& appPath, const QString& fileName);
qint16 nfnArchiveNum(const QString& appPath, const QString& fileName);

}  // namespace QNMTState
