/*
 * Builds the paths of header state files and copies one over another. Both folder paths go through
 * headerFileIn and so through checkedID, which raises before any path is put together.
 */
#include "HeaderFiles.h"

#include "platform/runtime/Error.h"
#include "platform/win/ReplaceFile.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

namespace modCaseHeader {

namespace {
QString checkedID(const QString& id) {
    bool digits = !id.isEmpty();
    // Compared with '0' to '9' directly, so digits of other scripts fail too, as do "12a" and
    // "../7".
    for (const QChar c : id) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digits)
        rt::raise(rt::err::BadFileNameOrNumber,
                  QStringLiteral("The dictation id \"") + id + QStringLiteral("\" is not a number; no header file is named after it."));
    return id;
}
QString headerFileIn(const QString& folder, const QString& id) {
    return modAppTrace::AppPath() + QLatin1Char('/') + folder + QStringLiteral("/Local_") + checkedID(id) +
           QStringLiteral(".hd3");
}
}  // namespace

QString HeaderFilePath(const QString& sUtteranceID) { return headerFileIn(QStringLiteral("Downloads"), sUtteranceID); }

QString OriginalHeaderFilePath(const QString& sUtteranceID) {
    return headerFileIn(QStringLiteral("Originals"), sUtteranceID);
}

QString HeaderFileForDocument(const QString& sDocumentPath) {
    QString path = sDocumentPath;
    return path.replace(QStringLiteral(".doc"), QStringLiteral(".hd3"));
}

void CopyHeaderFile(const QString& sSource, const QString& sTarget) {
    QFile source(sSource);
    // The source is opened before the target is touched, so an unreadable source raises with the
    // target unchanged.
    if (!source.open(QIODevice::ReadOnly)) rt::raise(rt::err::FileNotFound, QStringLiteral("Cannot read ") + sSource);
    win::replaceFile(sTarget, source.readAll());
}

}  // namespace modCaseHeader
