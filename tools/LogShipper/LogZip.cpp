#include "LogZip.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <zip.h>

namespace logshipper {

bool bfnZipFile(const QString& source, const QString& target, QString& reason) {
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("Unable to read ") + source + QStringLiteral(": ") + input.errorString();
        return false;
    }
    const QByteArray content = input.readAll();
    // Written beside the target, then moved over it, so a failed run leaves no half archive.
    QTemporaryFile partial(QFileInfo(target).absolutePath() + QStringLiteral("/.zip-XXXXXX"));
    if (!partial.open()) {
        reason = QStringLiteral("Unable to write ") + target + QStringLiteral(": ") + partial.errorString();
        return false;
    }
    partial.close();
    zipFile archive = zipOpen64(QFile::encodeName(partial.fileName()).constData(), APPEND_STATUS_CREATE);
    bool written = archive != nullptr;
    if (written) {
        const QByteArray entry = QFileInfo(source).fileName().toUtf8();
        written = zipOpenNewFileInZip64(archive, entry.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, content.size() > 0xffffffffLL) == ZIP_OK;
        if (written) {
            written = zipWriteInFileInZip(archive, content.constData(), unsigned(content.size())) == ZIP_OK;
            written = zipCloseFileInZip(archive) == ZIP_OK && written;
        }
        written = zipClose(archive, nullptr) == ZIP_OK && written;
    }
    if (written) {
        QFile::remove(target);
        written = QFile::rename(partial.fileName(), target);
        if (written) partial.setAutoRemove(false);
    }
    if (!written) reason = QStringLiteral("Unable to write the archive ") + target;
    return written;
}

}  // namespace logshipper
