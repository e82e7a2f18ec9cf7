#pragma once
// The one archive operation the client library needs: the first entry of a zip archive
// written out as a file.
#include <QString>

namespace clientlib {

// False, with the reason, when the archive cannot be read or the file written.
bool unzipFirstEntry(const QString& archivePath, const QString& targetPath, QString& reason);

}  // namespace clientlib
