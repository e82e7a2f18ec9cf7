// The contact list in segments: the segment that follows a contact is the file
// contacts/segments/<postContactID> (.zip or .xml) of the data folder; without one the
// whole list answers, as a server that does not segment.
#include "Servlet.h"

namespace devserver {

Reply Servlet::contactSegment(const LoggedRequest& r) {
    const QString after = r.field("postContactID");
    const bool compressed = r.field("doCompress") == "1";
    if (DataFolder::isIdentifier(after))
        if (const auto segment = m_data.file(QStringLiteral("contacts/segments/") + after + (compressed ? ".zip" : ".xml")))
            return {200, *segment, "application/octet-stream"};
    return contactList(r);
}

}  // namespace devserver
