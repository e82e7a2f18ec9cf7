// The support tools' uploads: the route trace (request 8) and the diagnostics program's
// dumps (request 3 with a file type and a support address).
#include "devserver/handlers/uploads/UploadHandlers.h"
#include "devserver/handlers/work/WorkHandlers.h"

#include "devserver/store/XmlText.h"


#include <QFileInfo>
#include <QRegularExpression>

namespace devserver {

namespace {
const QByteArray supportAck = "<Ack>1</Ack>";
}

Reply routeTrace(const HandlerContext& c) {
    const pugi::xml_document* doc = c.request.xml("tracertData");
    if (!doc || !doc->child("TraceRt")) return errorReply(QStringLiteral("The route trace is not a TraceRt document."));
    c.data.storeUpload("binary", "TraceRt.xml", c.request.bytes("tracertData"));
    return {200, infoResponse(supportAck)};
}

Reply uploadWithFileType(const HandlerContext& c) {
    // Only a dump (type 18) carries the support address; other files go as before.
    if (c.request.number("fileTypeID") != 18) return binaryUpload(c);
    if (c.request.files.isEmpty()) return errorReply(QStringLiteral("The upload holds no file."));
    if (c.request.text("sendTo").isEmpty()) return errorReply(QStringLiteral("A dump upload needs a sendTo address."));
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.]{0,79}$"));
    const QString name = QFileInfo(QString(c.request.files.first().fileName).replace(u'\\', u'/')).fileName();
    c.data.storeUpload("binary", plainName.match(name).hasMatch() ? name : QStringLiteral("dump.zip"), c.request.files.first());
    return {200, infoResponse(supportAck)};
}

}  // namespace devserver
