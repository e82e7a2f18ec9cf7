#pragma once
// XML the servlet reads from a request or its folder, parsed only within the nesting bound
// that stored XML keeps and without a document type: a text nested deeper, or one with a
// DOCTYPE, is known by a scan of its tags before any tree is made of it, so a deep one costs
// no more memory than its text.
#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

namespace devserver {

enum class XmlRead { Read, NotXml, TooDeep, HasDoctype };

XmlRead loadBoundedXml(pugi::xml_document& doc, const QByteArray& text);
// Why XML read so is refused whatever the reader wanted of it (too deep, a DOCTYPE), empty
// for a text read or one that is no XML.
QString refusalOfRead(XmlRead read);

}  // namespace devserver
