/*
 * zipOneFile opens the source first, has writeEntry build the archive under a temporary name in
 * the target's folder, and renames it to archivePath once the zip calls have reported success.
 * Each failing return goes through fail, which fills reason if the caller gave one. Until the
 * rename, the temporary file belongs to partial, whose destructor deletes it.
 */
#include "ZipOneFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <zip.h>

namespace toolkit {
namespace {

// The general-purpose flag that says the entry's name is UTF-8.
constexpr uLong kUtf8NameFlag = 1 << 11;

// The entry's date and time are the source file's own, in local time as archives keep them.
zip_fileinfo entryInfo(const QFile& source) {
    const QDateTime modified = QFileInfo(source).lastModified();
    zip_fileinfo info{};
    info.tmz_date.tm_year = uInt(modified.date().year());
    // tm_mon counts from 0 where QDate counts from 1, so March goes in as 2.
    info.tmz_date.tm_mon = uInt(modified.date().month() - 1);
    info.tmz_date.tm_mday = uInt(modified.date().day());
    info.tmz_date.tm_hour = uInt(modified.time().hour());
    info.tmz_date.tm_min = uInt(modified.time().minute());
    info.tmz_date.tm_sec = uInt(modified.time().second());
    return info;
}

bool writeEntry(QFile& source, const QString& archivePath) {
    zipFile archive = zipOpen64(QFile::encodeName(archivePath).constData(), APPEND_STATUS_CREATE);
    if (!archive) return false;
    const QByteArray entry = QFileInfo(source.fileName()).fileName().toUtf8();
    const zip_fileinfo info = entryInfo(source);
    // Negative window bits give raw deflate, the form a zip entry holds. The last argument turns
    // on zip64 for a source above 4294967295 bytes, more than the classic 32-bit size fields can
    // hold.
    bool written = zipOpenNewFileInZip4_64(archive, entry.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                           Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                           nullptr, 0, 0, kUtf8NameFlag, source.size() > 0xffffffffLL) == ZIP_OK;
    if (written) {
        constexpr qint64 kPiece = 1 << 20;
        while (written && !source.atEnd()) {
            const QByteArray piece = source.read(kPiece);
            if (piece.isEmpty() && source.error() != QFileDevice::NoError) written = false;
            else written = zipWriteInFileInZip(archive, piece.constData(), unsigned(piece.size())) == ZIP_OK;
        }
        // The close call stands left of && so that it runs after a failed write too; swapped, a
        // false written would skip it.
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
    // writeEntry opens the file again by name, and the file stays on disk while partial lives.
    partial.close();
    if (!writeEntry(source, partial.fileName()))
        return fail(QStringLiteral("Unable to write the archive ") + archivePath);
    // QFile::rename does not replace an existing file, so an earlier archive has to go first.
    QFile::remove(archivePath);
    if (!QFile::rename(partial.fileName(), archivePath))
        return fail(QStringLiteral("Unable to write the archive ") + archivePath);
    partial.setAutoRemove(false);
    return true;
}

}  // namespace toolkit
