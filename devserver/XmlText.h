#pragma once
// An element as compact XML text, as the servlet's answers and data files hold it.
#include <QByteArray>
#include <pugixml.hpp>
#include <sstream>

namespace devserver {

inline QByteArray xmlText(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return QByteArray::fromStdString(out.str());
}

}  // namespace devserver
