// Request 16: the log uploader's two uploads. A multipart body carries one zipped log in its
// "file" part (tag 3); a form body carries the condensed errors of one errors log (tag 7).
// Both are kept among the binary uploads; a request the servlet cannot take is refused with
// 202 and an ErrorResponse, which the uploader does not repeat.
#include "devserver/handlers/uploads/UploadHandlers.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace devserver {
namespace {
// A stored name made of the client's name: its last part, reduced to the safe characters.
QString storedName(const QString& prefix, const QString& clientName) {
    QString name = QFileInfo(QString(clientName).replace(u'\\', u'/')).fileName();
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.]"));
    name.replace(unsafe, QStringLiteral("_"));
    while (name.startsWith(u'.')) name.remove(0, 1);
    return (prefix + name).left(80);
}

const QByteArray ack = "<Ack>1</Ack>";
}  // namespace

Reply logUpload(const HandlerContext& c) {
    const QString tag = c.request.text("tag");
    if (c.request.contentType.startsWith(QStringLiteral("multipart/form-data"), Qt::CaseInsensitive)) {
        if (tag != QLatin1String("3")) return errorReply(QStringLiteral("A log upload carries tag 3."), 202);
        const QList<FilePart>& files = c.request.files;
        const auto file = std::find_if(files.begin(), files.end(), [](const FilePart& part) { return part.field == "file"; });
        if (file == files.end()) return errorReply(QStringLiteral("The log upload holds no file."), 202);
        if (!file->bytes(2).startsWith("PK")) return errorReply(QStringLiteral("The log upload is no zip archive."), 202);
        c.data.storeUpload("binary", storedName(QStringLiteral("log_"), file->fileName), *file);
        return {200, infoResponse(ack)};
    }
    if (tag != QLatin1String("7")) return errorReply(QStringLiteral("An errors upload carries tag 7."), 202);
    if (c.request.text("urlPrefix").isEmpty()) return errorReply(QStringLiteral("The errors upload names no institution."), 202);
    const QString logFile = c.request.text("logFilename");
    c.data.storeUpload("binary", storedName(QStringLiteral("errors_"), logFile.isEmpty() ? QStringLiteral("none") : logFile) +
                                     QStringLiteral(".xml"),
                       c.request.bytes("errorData"));
    return {200, infoResponse(ack)};
}

}  // namespace devserver
