#pragma once
// The machine's state as the snapshot lists it: the session's active processes (the
// user's that share this application folder's runtime folder; nobody else's), the shared
// libraries they loaded (from /proc/<pid>/maps; no command line or environment, which may
// carry secrets), and a registry hive exported as text. All run in process; nothing goes
// through a shell.
#include "platform/win/Registry.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace syssnapshot {

// Appends the session's running processes, one line each (id, parent id, program), to
// logFile. countFile is the word processor's count file; this listing writes none.
// Raises when the log cannot be written.
void LogProcesses(const QString& logFile, const QString& countFile);

// The libraries each of the session's processes has mapped, process by process; with an
// id, that process only when it is one of them (a word processor hosted in the editor answers with the editor's). Text as the
// listing tool writes it on its standard output.
QString ListDlls(std::optional<quint32> processId = std::nullopt);

// Writes the hive's keys and values as registry-editor text to the file; a value whose
// name holds "password" (any case) is left out, so no stored secret reaches a log.
void ExportHive(win::HKEY hive, const QString& hiveName, const QString& file);

}  // namespace syssnapshot
