#pragma once
// Compresses one log into a zip file in process: the archive is written beside its final
// name and renamed into place only once complete, so a zip that exists is whole.
#include <QString>

namespace recorder {

bool zipLogFile(const QString& logPath, const QString& zipPath);

}  // namespace recorder
