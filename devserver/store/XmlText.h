#pragma once
// An element as compact XML text, as the servlet's answers and data files hold it: written
// as the client's own writer writes markup, so a carriage return reads back as one and no
// character XML cannot hold goes out.
#include "platform/xml/Dom.h"

#include <QByteArray>
#include <pugixml.hpp>

namespace devserver {

inline QByteArray xmlText(const pugi::xml_node& node) {
    std::string out;
    xml::appendMarkup(out, node);
    return QByteArray::fromStdString(out);
}

// `<?xml version="1.0"?>`, a line break and the element: a stored file or an answer whole.
inline QByteArray xmlAnswer(const QByteArray& element) { return "<?xml version=\"1.0\"?>\r\n" + element; }
inline QByteArray infoResponse(const QByteArray& children = {}) { return xmlAnswer("<InfoResponse>" + children + "</InfoResponse>"); }

}  // namespace devserver
