#pragma once
// The log compressor: one file written into a ZIP archive in process, in place of an
// outside compressor started through the command interpreter.
#include <QString>

namespace logshipper {

// Writes the source into the target as a ZIP archive holding one entry named after the
// source; the target is replaced only once complete. False with the reason otherwise
// (a missing source among them), the target then left as it was.
bool bfnZipFile(const QString& source, const QString& target, QString& reason);

}  // namespace logshipper
