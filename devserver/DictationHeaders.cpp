// Request 221 is two requests: with only the dictation's id it asks for the dictation's
// header (its field values and its visit and order rows), kept as the dictation's header.xml;
// with search criteria besides it is the online search (OnlineSearch.cpp).
#include "Servlet.h"
#include "XmlText.h"

#include <pugixml.hpp>

namespace devserver {
namespace {

bool isHeaderRequest(const LoggedRequest& r) {
    for (const auto& [name, value] : r.fields)
        if (name != "request" && name != "utteranceID" && name != "useCustomDateFormatting") return false;
    return true;
}

}  // namespace

Reply Servlet::headerValues(const LoggedRequest& r) {
    if (!isHeaderRequest(r)) return onlineSearch(r);
    const QString id = r.field("utteranceID");
    if (!m_data.hasDictation(id)) return errorReply(QStringLiteral("Dictation %1 was not found.").arg(id));
    const QByteArray stored = m_data.dictationText(id, "header.xml").toUtf8();
    pugi::xml_document header;
    if (!stored.isEmpty() && !header.load_buffer(stored.constData(), size_t(stored.size())))
        return errorReply(QStringLiteral("The header of dictation %1 is not XML.").arg(id));
    pugi::xml_node root = header.child("InfoResponse");
    if (!root) root = header.append_child("InfoResponse");
    pugi::xml_node dictation = root.child("dictation");
    if (!dictation) dictation = root.prepend_child("dictation");
    // The id the client asked for leads the dictation's values, whatever the file says.
    dictation.remove_child("utteranceID");
    dictation.prepend_child("utteranceID").text().set(id.toUtf8().constData());
    if (!root.child("searchResults")) root.insert_child_after("searchResults", dictation);
    return {200, xmlAnswer(xmlText(root))};
}

}  // namespace devserver
