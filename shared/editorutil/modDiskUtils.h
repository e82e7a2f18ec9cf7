#pragma once
// modDiskUtils: free space on the drive of a path, in units of 1,024,000 bytes (the
// callers' megabytes). A path names its drive by a letter ("C:"), a share
// ("\\server\") or, on this system, the mount that holds it ("/home/..."). The one box of a
// full disk is part of the module too, in shared/trace/FullDisk.h.
#include "shared/trace/FullDisk.h"

#include <QString>

namespace modDiskUtils {

// valueToAssume comes back when the space cannot be read; with 0 an unexpected error
// is raised instead of logged.
double FreeDiskSpace(const QString& path, double valueToAssume);
QString DiskDrive(const QString& path);

}  // namespace modDiskUtils
