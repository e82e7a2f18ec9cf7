#include "AnswerFiles.h"

#include "platform/runtime/Error.h"
#include "platform/win/PrivateFiles.h"
#include "requestserver/requests/modQuillonClientUtils.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>

#include <unzip.h>

namespace ReqServer::answerfiles {

namespace {

QByteArray encodedAsDeclared(const QString& text) {
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*\sencoding\s*=\s*["']([^"']+)["'])"));
    const QRegularExpressionMatch match = declaration.match(text);
    if (match.hasMatch()) {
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
    const QString target = modQuillonClientUtils::sfnFileNameExtensionToXML(zipPath);
    unzFile archive = unzOpen64(QFile::encodeName(zipPath).constData());
    if (!archive) {
        reason = QStringLiteral("not a readable zip archive");
        return false;
    }
    QByteArray content;
    bool ok = unzGoToFirstFile(archive) == UNZ_OK && unzOpenCurrentFile(archive) == UNZ_OK;
    if (ok) {
        char buffer[65536];
        int read = 0;
        while (content.size() <= limit && (read = unzReadCurrentFile(archive, buffer, sizeof buffer)) > 0)
            content.append(buffer, read);
        // The entry's checksum is checked when it closes.
        ok = read == 0 && unzCloseCurrentFile(archive) == UNZ_OK;
    }
    unzClose(archive);
    if (content.size() > limit) {
        reason = QStringLiteral("the archive unpacks to more than %1 bytes").arg(limit);
        return false;
    }
    if (!ok) {
        reason = QStringLiteral("the archive is damaged or empty");
        return false;
    }
    if (!win::replaceFileAtomically(target, content)) {
        reason = QStringLiteral("cannot write ") + target;
        return false;
    }
    return true;
}

bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

bool staysBelow(const QString& folder) {
    if (folder.contains(QChar(0))) return false;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    for (const QString& part : folder.split(separators))
        if (part == QStringLiteral("..")) return false;
    return true;
}

bool isDigits(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

}  // namespace ReqServer::answerfiles
