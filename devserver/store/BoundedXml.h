#pragma once
// XML the servlet reads from a request or its folder, parsed only within the nesting bound
// that stored XML keeps: a text nested deeper is known by a scan of its tags before any tree
// is made of it, so a deep one costs no more memory than its text.
#include <QByteArray>
#include <pugixml.hpp>

namespace devserver {

enum class XmlRead { Read, NotXml, TooDeep };

XmlRead loadBoundedXml(pugi::xml_document& doc, const QByteArray& text);

}  // namespace devserver
