#include "HttpMultipart.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace multipart {
namespace {

// A name or file name inside its quotes: the characters that could end it or the header
// line are percent-escaped, as form submissions do, and the percent sign itself, so that a
// name holding "%22" is not read back as one holding a quote.
QByteArray quoted(const QString& text) {
    QByteArray escaped = text.toUtf8();
    escaped.replace('%', "%25").replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + escaped + '"';
}

bool occursIn(const QByteArray& boundary, const Fields& fields, const QByteArray& fileName,
              const QByteArray& content) {
    if (content.contains(boundary) || fileName.contains(boundary)) return true;
    for (const Field& field : fields)
        if (field.name.toUtf8().contains(boundary) || field.value.toUtf8().contains(boundary)) return true;
    return false;
}

QByteArray boundaryFor(const Fields& fields, const QByteArray& fileName, const QByteArray& content,
                       const QByteArray& preferred) {
    QByteArray boundary = preferred;
    while (occursIn(boundary, fields, fileName, content)) {
        const quint64 salt = QRandomGenerator::system()->generate64();
        boundary = preferred + '-' + QByteArray::number(salt, 16);
    }
    return boundary;
}

}  // namespace

Body build(const Fields& fields, const QString& fileName, const QString& mimeType, const QByteArray& content,
           const QByteArray& preferredBoundary) {
    const QString baseName = QFileInfo(QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    Body body;
    body.boundary = boundaryFor(fields, baseName.toUtf8(), content, preferredBoundary);
    const QByteArray dashes = "--" + body.boundary + "\r\n";
    for (const Field& field : fields) {
        body.head += dashes + "Content-Disposition: form-data; name=" + quoted(field.name) + "\r\n\r\n" +
                     field.value.toUtf8() + "\r\n";
    }
    body.head += dashes + "Content-Disposition: form-data; name=\"file\"; filename=" + quoted(baseName) +
                 "\r\nContent-Type: " +
                 (mimeType.isEmpty() ? QByteArray("application/octet-stream") : mimeType.toUtf8()) + "\r\n\r\n";
    body.bytes = body.head + content + "\r\n--" + body.boundary + "--\r\n";
    return body;
}

}  // namespace multipart
