#pragma once
// A file waited for by its folder's notices (inotify), not by looking again and again: the
// wait ends as the file is made or moved in.
#include <QString>

namespace roads {

// True once `path` exists, within `ms` and the test's time-out.
bool waitForFile(const QString& path, int ms);

}  // namespace roads
