#pragma once
// Files the uploader deletes on the word of a list or a configuration file: only those that
// lie inside the application folder, so a damaged or planted list cannot delete anything else.
#include <QString>

namespace logshipper {

// True when the path, with links resolved, lies inside the application folder.
bool bfnInsideAppFolder(const QString& path);
// Deletes the file when it lies inside the application folder; false with a reason otherwise.
bool sfnEraseInsideAppFolder(const QString& path, QString* reason = nullptr);

}  // namespace logshipper
