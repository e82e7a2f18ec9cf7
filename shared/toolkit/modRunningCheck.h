#pragma once
// modRunningCheck: before a new release is installed nothing of the editor may run and
// its word-processor template must be free.
#include <QString>

namespace modRunningCheck {

// True when editor processes run, or the template in the folder stays in use after the
// uninstall helper has run once. Always answers; what cannot be found out counts as free.
bool bfnQuillonRunning(const QString& folder);

// True exactly when the existing file cannot be opened for writing with no sharing
// because another program holds it open.
bool FileInUse(const QString& path);

}  // namespace modRunningCheck
