/*
 * Tells a real answer from an error document, an empty answer or the wrong kind of file. Text
 * answers are judged as they stand, files by size, suffix and content. A file found to be no
 * answer is removed before its error text is returned, so it cannot be taken for the requested one
 * later.
 */
#include "FileAnswer.h"

#include "platform/xml/Dom.h"

#include <QFile>
#include <QFileInfo>

namespace clientlib {
namespace {

// The server's error text when a text answer is an error document; none otherwise.
std::optional<QString> serverErrorInAnswer(const QString& answer) {
    // The plain text search spares most answers the XML parser. The root element is still checked
    // afterwards, as the marker may also occur inside other content.
    if (!answer.contains(QLatin1String("<ErrorResponse"))) return std::nullopt;
    xml::Document document;
    if (!document.loadXML(answer) || document.documentElement().nodeName() != QLatin1String("ErrorResponse"))
        return std::nullopt;
    const QString message = document.selectSingleNode(QStringLiteral("ErrorResponse/ErrorMessage")).text();
    return message.isEmpty() ? QStringLiteral("The server answered with an error and gave no reason.") : message;
}

// The server's error text when the file at path is an error document; none otherwise.
std::optional<QString> serverErrorIn(const QString& path) {
    QFile file(path);
    // A file that cannot be opened yields no error text here, just like a proper answer.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // An error document is small; a large answer is never one.
    constexpr qint64 kLargestErrorDocument = 64 * 1024;
    // The limit is 65536 bytes; a file of 65537 is passed without being read.
    if (file.size() > kLargestErrorDocument) return std::nullopt;
    const QByteArray content = file.readAll();
    // Closed before the removal below, because Windows does not normally delete a file that is
    // still open.
    file.close();
    if (!content.contains("<ErrorResponse")) return std::nullopt;
    const std::optional<QString> message = serverErrorInAnswer(QString::fromUtf8(content));
    if (message) QFile::remove(path);
    return message;
}

}  // namespace

std::optional<QString> failureInFileAnswer(const QString& path) {
    const QFileInfo answer(path);
    // The suffix is compared without case, so "A.ZIP" counts too. An empty file of another type
    // goes on to serverErrorIn, which finds no error in it.
    if (answer.exists() && answer.size() == 0 && answer.suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0) {
        QFile::remove(path);
        return kEmptyAnswerText;
    }
    return serverErrorIn(path);
}

std::optional<QString> refusalOfDownload(const QString& path, qint32 fileType) {
    constexpr qint32 kAudio = 1;
    if (fileType != kAudio) return std::nullopt;
    QFile file(path);
    // A file shorter than seven bytes gives a shorter read and fails the comparison, so an empty
    // one is refused too, as is one that cannot be opened.
    if (file.open(QIODevice::ReadOnly) && file.read(7) == "NIST_1A") return std::nullopt;
    file.close();
    QFile::remove(path);
    return QStringLiteral("The server's answer was not a sound file.");
}

std::optional<QString> failureInAnswer(const QString& answer) {
    // An answer of blanks or line breaks alone counts as empty.
    if (answer.trimmed().isEmpty()) return kEmptyAnswerText;
    return serverErrorInAnswer(answer);
}

bool isAcknowledgement(const QString& answer) {
    xml::Document document;
    if (!document.loadXML(answer) || document.documentElement().nodeName() != QLatin1String("InfoResponse")) return false;
    return document.selectSingleNode(QStringLiteral("InfoResponse/Ack")).text().trimmed() == QLatin1String("1");
}

}  // namespace clientlib
