/*
 * Writes a text or an unpacked zip entry to disk as a whole file, and judges names from server
 * data by their characters alone. The three checks look at no disk and the two writers don't call
 * them, so a caller has to ask before it builds the path.
 */
#include "AnswerFiles.h"

#include "platform/runtime/Error.h"
#include "platform/runtime/Strings.h"
#include "platform/win/PrivateFiles.h"
#include "requestserver/requests/ServerUtils.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>

namespace ReqServer::answerfiles {

namespace {

QByteArray encodedAsDeclared(const QString& text) {
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*\sencoding\s*=\s*["']([^"']+)["'])"));
    const QRegularExpressionMatch match = declaration.match(text);
    if (match.hasMatch()) {
        // A text holding a character that the declared encoding cannot express also ends as UTF-8:
        // hasError() is read after encode(), and bytes with substitutes in them are dropped.
        QStringEncoder encoder(match.captured(1).toLatin1().constData());
        if (encoder.isValid()) {
            QByteArray bytes = encoder.encode(text);
            if (!encoder.hasError()) return bytes;
        }
    }
    return text.toUtf8();
}

}  // namespace

void writeTextLine(const QString& path, const QString& text) {
    if (!win::replaceFileAtomically(path, encodedAsDeclared(text + QStringLiteral("\r\n"))))
        rt::raise(rt::err::PathNotFound, QStringLiteral("Cannot write ") + path);
}

bool unzipAnswer(const QString& zipPath, QString& reason, qint64 limit) {
    return clientlib::unzipFirstEntry(zipPath, modQuillonClientUtils::sfnFileNameExtensionToXML(zipPath), reason, limit);
}

bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

bool staysBelow(const QString& folder) {
    if (folder.contains(QChar(0))) return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    // Whole parts are compared, so "a/../b" is refused while "a..b/c" passes; an empty folder
    // passes too.
    for (const QString& part : folder.split(separators))
        if (part == QStringLiteral("..")) return false;
    return true;
}

bool isDigits(const QString& text) { return rt::IsDecimalDigits(text); }

}  // namespace ReqServer::answerfiles
