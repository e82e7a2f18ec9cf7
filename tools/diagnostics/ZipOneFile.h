#pragma once
// Writes one file into a new zip archive (deflated, streamed in pieces so a large dump
// never sits in memory) at below-normal priority, the archive readable by the user only.
#include <QString>

namespace diagnostics {

// False, with no archive left behind, when the source cannot be read or the archive not
// written.
bool ZipOneFile(const QString& sourcePath, const QString& archivePath);

}  // namespace diagnostics
