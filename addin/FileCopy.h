#pragma once
#include <QString>

namespace addin {
// Copies a file whole into place (the destination replaced atomically); a failure is logged.
bool CopyFile(const QString& source, const QString& destination);
}  // namespace addin
