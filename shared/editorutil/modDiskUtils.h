#pragma once
// modDiskUtils: free space on the drive of a path, in units of 1,024,000 bytes (the
// callers' megabytes). A path names its drive by a letter ("C:"), a share
// ("\\server\") or, on this system, the mount that holds it ("/home/...").
#include "platform/runtime/Error.h"

#include <QString>

namespace modDiskUtils {

// valueToAssume comes back when the space cannot be read; with 0 an unexpected error
// is raised instead of logged.
double FreeDiskSpace(const QString& path, double valueToAssume);
QString DiskDrive(const QString& path);

// The one box that says a write failed for a full disk: "The disk that holds `folder` is full:
// `whatFailed`.", then what she does about it.
void TellDiskFull(const QString& folder, const QString& whatFailed, const QString& whatThen);
// The folder a full disk's error names ("Disk full: " and the file's path, as the file writers
// raise it); empty for any other error.
QString FullDiskFolder(const rt::Error& error);

}  // namespace modDiskUtils
