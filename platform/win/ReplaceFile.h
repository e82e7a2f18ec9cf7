#pragma once
// Writes a file whole, as replaceFileAtomically does, for callers that follow the runtime's
// error rule: a failure raises the runtime's file error (61 "Disk full: " and the path for a
// full disk or quota, 76 path not found, 70 permission denied, 75 otherwise), and a read-only
// file is left as it is.
#include <QByteArray>
#include <QString>

namespace win {

void replaceFile(const QString& path, const QByteArray& content);

}  // namespace win
