#include "ZipOneFile.h"

#include "platform/win/PrivateFiles.h"
#include "platform/win/Processes.h"

#include <QFile>
#include <QFileInfo>
#include <thread>
#include <zip.h>

namespace diagnostics {

namespace {

bool zipInto(const QString& sourcePath, const QString& archivePath) {
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) return false;
    {
        // Made private before anything of the dump goes in.
        QFile archiveFile(archivePath);
        if (!win::openPrivate(archiveFile, QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    }
    zipFile archive = zipOpen64(QFile::encodeName(archivePath).constData(), APPEND_STATUS_CREATE);
    if (!archive) {
        QFile::remove(archivePath);
        return false;
    }
    const QByteArray entry = QFileInfo(sourcePath).fileName().toUtf8();
    bool written = zipOpenNewFileInZip64(archive, entry.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION, source.size() > 0xffffffffLL) == ZIP_OK;
    if (written) {
        constexpr qint64 kPiece = 1 << 20;
        QByteArray piece;
        while (written && !source.atEnd()) {
            piece = source.read(kPiece);
            if (piece.isEmpty() && source.error() != QFileDevice::NoError) written = false;
            else written = zipWriteInFileInZip(archive, piece.constData(), unsigned(piece.size())) == ZIP_OK;
        }
        written = zipCloseFileInZip(archive) == ZIP_OK && written;
    }
    written = zipClose(archive, nullptr) == ZIP_OK && written;
    if (!written) QFile::remove(archivePath);
    return written;
}

}  // namespace

bool ZipOneFile(const QString& sourcePath, const QString& archivePath) {
    bool written = false;
    // On a thread of its own at below-normal priority, so the user's work goes first while
    // the caller's own thread keeps its priority.
    std::thread worker([&] {
        win::SetThreadPriority(win::GetCurrentThread(), win::THREAD_PRIORITY_BELOW_NORMAL);
        written = zipInto(sourcePath, archivePath);
    });
    worker.join();
    return written;
}

}  // namespace diagnostics
