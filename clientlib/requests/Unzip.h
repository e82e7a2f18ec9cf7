#pragma once
// The one archive operation the programs need: the first entry of a zip archive written
// out whole as a file.
#include <QString>

namespace clientlib {

// Past this an archive is refused, so a hostile one cannot exhaust memory (1 GiB).
inline constexpr qint64 maxUnpackedBytes = qint64(1) << 30;

// False, with the reason, when the archive cannot be read, unpacks past the limit or the
// file cannot be written; nothing is written then.
bool unzipFirstEntry(const QString& archivePath, const QString& targetPath, QString& reason,
                     qint64 limit = maxUnpackedBytes);

}  // namespace clientlib
