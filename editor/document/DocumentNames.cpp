/*
 * Derives the names of a dictation's companion files from its document path by plain text search,
 * without touching the disk.
 */
#include "editor/document/DocumentNames.h"

namespace editor::names {

QString fileNameFromPath(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

QString utteranceFromFileName(const QString& path) {
    QString name = fileNameFromPath(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) name.truncate(dot);
    // With no underscore the search gives -1, so the cut starts at 0 and the whole stem is
    // returned: Local_123456 gives 123456, 123456 stays itself.
    return name.mid(name.lastIndexOf(QLatin1Char('_')) + 1);
}

QString headerStateFile(const QString& documentPath) {
    return QString(documentPath).replace(QStringLiteral(".doc"), QStringLiteral(".hd3"));
}

QString withExtension(const QString& documentPath, const QString& extension) {
    const qsizetype dot = documentPath.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == documentPath.size() - 1) return documentPath + QLatin1Char('.') + extension;
    return documentPath.left(dot + 1) + extension;
}

}  // namespace editor::names
