#include "ZipOneFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <zip.h>

namespace toolkit {
namespace {

bool writeEntry(QFile& source, const QString& archivePath) {
    zipFile archive = zipOpen64(QFile::encodeName(archivePath).constData(), APPEND_STATUS_CREATE);
    if (!archive) return false;
    const QByteArray entry = QFileInfo(source.fileName()).fileName().toUtf8();
    bool written = zipOpenNewFileInZip64(archive, entry.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION, source.size() > 0xffffffffLL) == ZIP_OK;
    if (written) {
        constexpr qint64 kPiece = 1 << 20;
        while (written && !source.atEnd()) {
            const QByteArray piece = source.read(kPiece);
            if (piece.isEmpty() && source.error() != QFileDevice::NoError) written = false;
            else written = zipWriteInFileInZip(archive, piece.constData(), unsigned(piece.size())) == ZIP_OK;
        }
        written = zipCloseFileInZip(archive) == ZIP_OK && written;
    }
    return zipClose(archive, nullptr) == ZIP_OK && written;
}

}  // namespace

bool zipOneFile(const QString& sourcePath, const QString& archivePath, QString* reason) {
    const auto fail = [&](const QString& text) {
        if (reason) *reason = text;
        return false;
    };
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Unable to read ") + sourcePath + QStringLiteral(": ") + source.errorString());
    // A temporary file is made readable by the user only, before anything of the source goes in.
    QTemporaryFile partial(QFileInfo(archivePath).absolutePath() + QStringLiteral("/.zip-XXXXXX"));
    if (!partial.open())
        return fail(QStringLiteral("Unable to write ") + archivePath + QStringLiteral(": ") + partial.errorString());
    partial.close();
    if (!writeEntry(source, partial.fileName()))
        return fail(QStringLiteral("Unable to write the archive ") + archivePath);
    QFile::remove(archivePath);
    if (!QFile::rename(partial.fileName(), archivePath))
        return fail(QStringLiteral("Unable to write the archive ") + archivePath);
    partial.setAutoRemove(false);
    return true;
}

}  // namespace toolkit
