#include "ReplaceFile.h"

#include "platform/runtime/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace editorutil {
namespace {
[[noreturn]] void raiseFileError(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty()) rt::raise(rt::err::PathFileAccessError);
    if (!info.absoluteDir().exists()) rt::raise(rt::err::PathNotFound);
    if ((info.exists() && !info.isWritable()) || !QFileInfo(info.absolutePath()).isWritable())
        rt::raise(rt::err::PermissionDenied);
    rt::raise(rt::err::PathFileAccessError);
}
}  // namespace

void replaceFile(const QString& path, const QByteArray& content) {
    // A rename would replace a read-only file that an in-place write may not touch.
    const QFileInfo info(path);
    if (path.isEmpty() || (info.exists() && !info.isWritable())) raiseFileError(path);
    QSaveFile file(path);
    // Unbuffered, a short write (a full disk, a size limit) shows in write()'s count; the
    // buffered flush drops the rest silently and the commit would rename a cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) raiseFileError(path);
    if (file.write(content) != content.size() || !file.commit()) raiseFileError(path);
}

}  // namespace editorutil
