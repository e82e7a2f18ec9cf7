#pragma once
// modDirectory: helpers around clsDirectory.
#include <QString>

namespace modDirectory {

// The text up to its first null character.
QString sfnStripString(const QString& text);

// One trace line per file of the folder: its path padded to 60 characters, a tab, the
// length, a tab and the date and time ("unknown" for what cannot be read).
void LogDirectoryContents(const QString& folder);

// Moves the files of sourceFolder that match pattern into destinationFolder. A file that
// cannot be moved stops the move with an error when raiseErrors is set, and is traced and
// passed over otherwise.
void MoveDirectoryFiles(const QString& sourceFolder, const QString& destinationFolder, const QString& pattern,
                        bool raiseErrors);

// The installer's log folder: "QuillonMSILogs" in the application folder, where the user
// may write (the system's root is not the user's); empty without an application folder.
QString sfnDefaultMSILogPath(const QString& appPath, const QString& traceSource);

}  // namespace modDirectory
