#include "recorder/LogZip.h"

#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace recorder {

bool zipLogFile(const QString& logPath, const QString& zipPath) {
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly)) return false;
    const QByteArray content = log.readAll();
    const QString partial = zipPath + QStringLiteral(".part");
    QFile::remove(partial);
    zipFile archive = zipOpen64(QFile::encodeName(partial).constData(), APPEND_STATUS_CREATE);
    if (!archive) return false;
    const QByteArray entry = QFileInfo(logPath).fileName().toUtf8();
    bool written = zipOpenNewFileInZip64(archive, entry.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION, content.size() > 0xffffffffLL) == ZIP_OK;
    if (written) {
        written = zipWriteInFileInZip(archive, content.constData(), unsigned(content.size())) == ZIP_OK;
        written = zipCloseFileInZip(archive) == ZIP_OK && written;
    }
    written = zipClose(archive, nullptr) == ZIP_OK && written;
    if (written) {
        QFile::remove(zipPath);
        written = QFile::rename(partial, zipPath);
    }
    if (!written) QFile::remove(partial);
    return written;
}

}  // namespace recorder
