#pragma once
// Writes a file whole: the new content goes to a temporary file beside it, is synced
// and renamed over the old one, so a reader never sees half a file. A failure raises
// the runtime's file error (76 path not found, 70 permission denied, 75 otherwise).
#include <QByteArray>
#include <QString>

namespace editorutil {

void replaceFile(const QString& path, const QByteArray& content);

}  // namespace editorutil
