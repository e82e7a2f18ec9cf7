// The contact list in segments: the segment that follows a contact is the file
// contacts/segments/<postContactID> (.zip or .xml) of the data folder; without one the
// whole list answers, as a server that does not segment.
#include "devserver/handlers/institution/InstitutionHandlers.h"
#include "devserver/handlers/ZippedAnswer.h"

#include <QFileInfo>

namespace devserver {
namespace {

Reply contactFile(const HandlerContext& c, const QString& base) {
    const bool compressed = c.request.number("doCompress") == 1;
    if (DataFolder::ServedFile stored = c.data.serveFile(base + (compressed ? ".zip" : ".xml"))) return fileReply(std::move(stored));
    const QByteArray plain = c.data.file(base + ".xml").value_or(infoResponse());
    if (!compressed) return fileReply(plain);
    // As a real servlet: the stored list compressed on the way out.
    if (const auto zipped = zippedAnswer(plain, (QFileInfo(base).fileName() + ".xml").toUtf8().constData())) return fileReply(*zipped);
    return errorReply(QStringLiteral("No compressed contact file is available."));
}

Reply contactList(const HandlerContext& c) { return contactFile(c, QStringLiteral("contacts/ContactList")); }

}  // namespace

Reply contactSegment(const HandlerContext& c) {
    const QString after = c.request.text("postContactID");
    const bool compressed = c.request.number("doCompress") == 1;
    if (DataFolder::isIdentifier(after))
        if (const auto segment = c.data.file(QStringLiteral("contacts/segments/") + after + (compressed ? ".zip" : ".xml")))
            return {200, *segment, "application/octet-stream"};
    return contactList(c);
}

Reply contactDeltas(const HandlerContext& c) { return contactFile(c, QStringLiteral("contacts/ContactDeltas")); }

}  // namespace devserver
