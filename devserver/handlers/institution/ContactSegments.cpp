// The contact list in segments: the segment that follows a contact is the file
// contacts/segments/<postContactID> (.zip or .xml) of the data folder; without one the
// whole list answers, as a server that does not segment.
#include "devserver/Servlet.h"
#include "devserver/handlers/ZippedAnswer.h"

#include <QFileInfo>

namespace devserver {

Reply Servlet::contactSegment(const ReadRequest& r) {
    const QString after = r.text("postContactID");
    const bool compressed = r.number("doCompress") == 1;
    if (DataFolder::isIdentifier(after))
        if (const auto segment = m_data.file(QStringLiteral("contacts/segments/") + after + (compressed ? ".zip" : ".xml")))
            return {200, *segment, "application/octet-stream"};
    return contactList(r);
}

Reply Servlet::contactList(const ReadRequest& r) { return contactFile(r, QStringLiteral("contacts/ContactList")); }
Reply Servlet::contactDeltas(const ReadRequest& r) { return contactFile(r, QStringLiteral("contacts/ContactDeltas")); }

Reply Servlet::contactFile(const ReadRequest& r, const QString& base) {
    const bool compressed = r.number("doCompress") == 1;
    if (DataFolder::ServedFile stored = m_data.serveFile(base + (compressed ? ".zip" : ".xml"))) return fileReply(std::move(stored));
    const QByteArray plain = m_data.file(base + ".xml").value_or(infoResponse());
    if (!compressed) return fileReply(plain);
    // As a real servlet: the stored list compressed on the way out.
    if (const auto zipped = zippedAnswer(plain, (QFileInfo(base).fileName() + ".xml").toUtf8().constData())) return fileReply(*zipped);
    return errorReply(QStringLiteral("No compressed contact file is available."));
}

}  // namespace devserver
