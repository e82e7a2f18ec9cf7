#pragma once
// One file compressed into a zip archive of its own, in process (no outside compressor or
// command interpreter). The source is streamed in pieces, so a large dump never sits in
// memory; the archive is written user-only beside its final name and moved over it only
// once complete, so an archive that exists is whole and a failure leaves the target as it was.
#include <QString>

namespace toolkit {

// The archive holds one entry named after the source. False with the reason when the
// source cannot be read or the archive not written.
bool zipOneFile(const QString& sourcePath, const QString& archivePath, QString* reason = nullptr);

}  // namespace toolkit
