/*
 * Packs the content into a one-entry archive inside a temporary folder, reads it back into memory,
 * and lets the folder vanish on return.
 */
#include "ZippedAnswer.h"

#include <QFile>
#include <QTemporaryDir>
#include <zip.h>

namespace devserver {

std::optional<QByteArray> zippedAnswer(const QByteArray& content, const char* entryName) {
    QTemporaryDir folder;
    if (!folder.isValid()) return std::nullopt;
    const QString path = folder.filePath(QStringLiteral("answer.zip"));
    zipFile archive = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!archive) return std::nullopt;
    bool written = zipOpenNewFileInZip64(archive, entryName, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION, content.size() > 0xffffffffLL) == ZIP_OK;
    if (written) {
        written = zipWriteInFileInZip(archive, content.constData(), unsigned(content.size())) == ZIP_OK;
        // The call stands before `written`, so the entry is closed even after a failed write.
        written = zipCloseFileInZip(archive) == ZIP_OK && written;
    }
    // Closing writes the archive's directory, so the file is complete only after this.
    written = zipClose(archive, nullptr) == ZIP_OK && written;
    if (!written) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace devserver
