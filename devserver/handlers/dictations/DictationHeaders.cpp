// The dictation's header values, kept in its header.xml, and the updates that change them.
// Request 221 is two requests: with only the dictation's id it asks for the dictation's
// header (its field values and its visit and order rows), kept as the dictation's header.xml;
// with search criteria besides it is the online search (OnlineSearch.cpp).
#include "devserver/handlers/dictations/DictationHandlers.h"
#include "devserver/handlers/search/SearchHandlers.h"
#include "devserver/store/XmlText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <string>

namespace devserver {
namespace {

bool isHeaderRequest(const ReadRequest& r) {
    const QStringList names = r.names();
    return std::all_of(names.begin(), names.end(), [](const QString& name) {
        return sameFieldName(name, "request") || sameFieldName(name, "utteranceID") || sameFieldName(name, "useCustomDateFormatting");
    });
}

}  // namespace

void setHeaderValues(DataFolder& data, const QString& id, const pugi::xml_node& update) {
    data.setDictationText(id, "header.xml", headerWithValues(data, id, update));
}

QByteArray headerWithValues(const DataFolder& data, const QString& id, const pugi::xml_node& update) {
    pugi::xml_document header;
    data.loadDictationXml(id, "header.xml", header);
    pugi::xml_node root = header.child("InfoResponse");
    if (!root) root = header.append_child("InfoResponse");
    pugi::xml_node dictation = root.child("dictation");
    if (!dictation) dictation = root.prepend_child("dictation");
    // A type the update names loses all its old values: the copy-to list holds many of one type.
    std::set<std::string> types;
    for (const pugi::xml_node pair : update.children("fieldValuePair")) types.insert(pair.child_value("fieldTypeID"));
    for (pugi::xml_node old = dictation.child("fieldValuePair"); old;) {
        const pugi::xml_node next = old.next_sibling("fieldValuePair");
        if (types.count(old.child_value("fieldTypeID"))) dictation.remove_child(old);
        old = next;
    }
    for (const pugi::xml_node pair : update.children("fieldValuePair")) dictation.append_copy(pair);
    return xmlText(root);
}

Reply headerValues(const HandlerContext& c) {
    if (!isHeaderRequest(c.request)) return onlineSearch(c);
    const QString id = c.request.text("utteranceID");
    if (!c.data.hasDictation(id)) return dictationNotFound(id);
    pugi::xml_document header;
    if (!c.data.loadDictationXml(id, "header.xml", header))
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
