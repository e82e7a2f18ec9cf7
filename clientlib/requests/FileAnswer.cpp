#include "FileAnswer.h"

#include "platform/xml/Dom.h"

#include <QFile>

namespace clientlib {

std::optional<QString> serverErrorIn(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // An error document is small; a large answer is never one.
    constexpr qint64 kLargestErrorDocument = 64 * 1024;
    if (file.size() > kLargestErrorDocument) return std::nullopt;
    const QByteArray content = file.readAll();
    file.close();
    if (!content.contains("<ErrorResponse")) return std::nullopt;
    xml::Document document;
    if (!document.loadXML(QString::fromUtf8(content)) || document.documentElement().nodeName() != QLatin1String("ErrorResponse"))
        return std::nullopt;
    QFile::remove(path);
    const QString message = document.selectSingleNode(QStringLiteral("ErrorResponse/ErrorMessage")).text();
    return message.isEmpty() ? QStringLiteral("The server answered with an error instead of the file.") : message;
}

}  // namespace clientlib
