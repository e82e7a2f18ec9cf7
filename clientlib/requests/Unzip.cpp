#include "Unzip.h"

#include "platform/win/PrivateFiles.h"

#include <QFile>
#include <unzip.h>

namespace clientlib {

bool unzipFirstEntry(const QString& archivePath, const QString& targetPath, QString& reason) {
    unzFile archive = unzOpen64(QFile::encodeName(archivePath).constData());
    if (!archive) {
        reason = QStringLiteral("The archive ") + archivePath + QStringLiteral(" could not be opened.");
        return false;
    }
    QByteArray content;
    bool ok = unzGoToFirstFile(archive) == UNZ_OK && unzOpenCurrentFile(archive) == UNZ_OK;
    if (ok) {
        char buffer[16384];
        int read = 0;
        while ((read = unzReadCurrentFile(archive, buffer, sizeof buffer)) > 0) content.append(buffer, read);
        ok = read == 0 && unzCloseCurrentFile(archive) == UNZ_OK;
    }
    unzClose(archive);
    if (!ok) {
        reason = QStringLiteral("The archive ") + archivePath + QStringLiteral(" could not be read.");
        return false;
    }
    if (!win::replaceFileAtomically(targetPath, content)) {
        reason = QStringLiteral("The file ") + targetPath + QStringLiteral(" could not be written.");
        return false;
    }
    return true;
}

}  // namespace clientlib
