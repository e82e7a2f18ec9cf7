/*
 * Unpacks one file from a zip archive through minizip: the first entry that is not a folder is
 * read whole into memory, checked, and then written to the target path in one step. The archive is
 * closed before any result is reported.
 */
#include "Unzip.h"

#include "platform/win/PrivateFiles.h"

#include <QFile>
#include <cstring>
#include <unzip.h>

namespace clientlib {
namespace {

bool isFolderEntry(unzFile archive) {
    char name[1024] = {};
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    const std::size_t length = std::strlen(name);
    // Zip marks a folder by a trailing slash in the entry name: "docs/" is a folder, "docs/a.txt"
    // a file.
    return length > 0 && name[length - 1] == '/';
}

}  // namespace

bool unzipFirstEntry(const QString& archivePath, const QString& targetPath, QString& reason, qint64 limit) {
    unzFile archive = unzOpen64(QFile::encodeName(archivePath).constData());
    if (!archive) {
        reason = QStringLiteral("not a readable zip archive");
        return false;
    }
    QByteArray content;
    bool ok = unzGoToFirstFile(archive) == UNZ_OK;
    // A folder entry before the file holds nothing to unpack: the first file is the one.
    while (ok && isFolderEntry(archive)) ok = unzGoToNextFile(archive) == UNZ_OK;
    ok = ok && unzOpenCurrentFile(archive) == UNZ_OK;
    if (ok) {
        char buffer[65536];
        int read = 0;
        // The limit is tested before each read, so memory holds at most one buffer, 64 KiB, beyond
        // it.
        while (content.size() <= limit && (read = unzReadCurrentFile(archive, buffer, sizeof buffer)) > 0)
            content.append(buffer, read);
        // The entry's checksum is checked when it closes.
        ok = read == 0 && unzCloseCurrentFile(archive) == UNZ_OK;
    }
    unzClose(archive);
    // Tested before ok, because stopping over the limit leaves read above 0 and ok false, which
    // would otherwise be reported as damage.
    if (content.size() > limit) {
        reason = QStringLiteral("the archive unpacks to more than %1 bytes").arg(limit);
        return false;
    }
    if (!ok) {
        reason = QStringLiteral("the archive is damaged or empty");
        return false;
    }
    if (!win::replaceFileAtomically(targetPath, content)) {
        reason = QStringLiteral("cannot write ") + targetPath;
        return false;
    }
    return true;
}

}  // namespace clientlib
