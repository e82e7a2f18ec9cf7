#include "platform/win/ReplaceFile.h"

#include "platform/runtime/Error.h"
#include "platform/win/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace win {
namespace {
[[noreturn]] void raiseFileError(const QString& path, int failure) {
    const QFileInfo info(path);
    if (path.isEmpty()) rt::raise(rt::err::PathFileAccessError);
    if (rt::fileWriteErrorNumber(failure) == rt::err::DiskFull)
        rt::raise(rt::err::DiskFull, rt::standardErrorText(rt::err::DiskFull) + QStringLiteral(": ") + path);
    if (!info.absoluteDir().exists()) rt::raise(rt::err::PathNotFound);
    if ((info.exists() && !info.isWritable()) || !QFileInfo(info.absolutePath()).isWritable())
        rt::raise(rt::err::PermissionDenied);
    rt::raise(rt::err::PathFileAccessError);
}
}  // namespace

void replaceFile(const QString& path, const QByteArray& content) {
    // A rename would replace a read-only file that an in-place write may not touch.
    if (path.isEmpty() || (::access(QFile::encodeName(path).constData(), W_OK) != 0 && errno != ENOENT))
        raiseFileError(path, 0);
    if (!replaceFileAtomically(path, content)) raiseFileError(path, errno);
}

}  // namespace win
