// The support tools' uploads: the route trace (request 8) and the diagnostics program's
// dumps (request 3 with a file type and a support address).
#include "devserver/Servlet.h"

#include "devserver/store/XmlText.h"


#include <QFileInfo>
#include <QRegularExpression>

namespace devserver {

namespace {
const QByteArray supportAck = "<Ack>1</Ack>";
}

Reply Servlet::routeTrace(const ReadRequest& r) {
    const pugi::xml_document* doc = r.xml("tracertData");
    if (!doc || !doc->child("TraceRt")) return errorReply(QStringLiteral("The route trace is not a TraceRt document."));
    m_data.storeUpload("binary", "TraceRt.xml", r.bytes("tracertData"));
    return {200, infoResponse(supportAck)};
}

Reply Servlet::uploadWithFileType(const ReadRequest& r) {
    // Only a dump (type 18) carries the support address; other files go as before.
    if (r.number("fileTypeID") != 18) return binaryUpload(r);
    if (r.files.isEmpty()) return errorReply(QStringLiteral("The upload holds no file."));
    if (r.text("sendTo").isEmpty()) return errorReply(QStringLiteral("A dump upload needs a sendTo address."));
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.]{0,79}$"));
    const QString name = QFileInfo(QString(r.files.first().fileName).replace(u'\\', u'/')).fileName();
    m_data.storeUpload("binary", plainName.match(name).hasMatch() ? name : QStringLiteral("dump.zip"), r.files.first());
    return {200, infoResponse(supportAck)};
}

}  // namespace devserver
