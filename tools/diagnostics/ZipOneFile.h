#pragma once
// A dump compressed into its zip archive at below-normal priority.
#include <QString>

namespace diagnostics {

// False, with no archive left behind, when the source cannot be read or the archive not
// written.
bool ZipOneFile(const QString& sourcePath, const QString& archivePath);

}  // namespace diagnostics
