#include "SafeErase.h"

#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace logshipper {

bool bfnInsideAppFolder(const QString& path) {
    const QString folder = QFileInfo(modAppTrace::AppPath()).canonicalFilePath();
    if (folder.isEmpty() || path.isEmpty()) return false;
    const QFileInfo file(path);
    // The file's own name is not resolved: deleting a link deletes the link, not its target.
    const QString parent = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (parent.isEmpty() || file.fileName().isEmpty() || file.fileName() == QLatin1String("..")) return false;
    return (parent + QLatin1Char('/')).startsWith(folder + QLatin1Char('/'));
}

bool sfnEraseInsideAppFolder(const QString& path, QString* reason) {
    if (!bfnInsideAppFolder(path)) {
        if (reason) *reason = QStringLiteral("The file lies outside the application folder.");
        return false;
    }
    QFile file(path);
    if (file.remove()) return true;
    if (reason) *reason = file.errorString();
    return false;
}

}  // namespace logshipper
